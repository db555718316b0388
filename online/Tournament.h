#pragma once
#include <utility>
#include <vector>

// An online tournament. For now it carries what the game needs during play: its id and the sponsor
// banners shown on the hill during its jumps.
class Tournament {
public:
    int id() const { return _id; }
    void setId(int id) { _id = id; }
    /// Sponsor ids for the hill's boards during this tournament's jumps.
    const std::vector<int>& banners() const { return _banners; }
    void setBanners(std::vector<int> banners) { _banners = std::move(banners); }

private:
    int _id = 0;
    std::vector<int> _banners;
};
