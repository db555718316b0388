#pragma once
#include <utility>
#include <vector>

// A sponsor banner definition from the server: which sponsor logos a board of the hill shows.
// Position 0 is the ramp board, 1 the arena board.
class Banner {
public:
    Banner(int position, int id, std::vector<int> sponsors)
        : _position(position), _id(id), _sponsors(std::move(sponsors)) {}
    int position() const { return _position; }
    int id() const { return _id; }
    /// Sponsor ids; ids below 100 are shown as id + 100.
    const std::vector<int>& sponsors() const { return _sponsors; }

private:
    int _position = 0;
    int _id = 0;
    std::vector<int> _sponsors;
};
