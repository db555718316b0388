#pragma once
#include <cstddef>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>

namespace kite {

class Texture;

/// Pictures of texts already drawn, by everything that makes them (font, size, lines and their
/// places, picture size): a counter whose text comes back (a distance, a timer) is drawn once, and
/// labels of the same text share one picture. The pictures are white (the labels tint them), so the
/// colour is no part of it. Bounded by the bytes of their pixels; the least recently asked for go
/// first.
class LabelPictures {
public:
    /// Big enough for a few hundred texts of a line, small beside the game's pictures.
    static constexpr size_t kBudgetBytes = 2 << 20;

    explicit LabelPictures(size_t budgetBytes = kBudgetBytes) : _budget(budgetBytes) {}
    /// The picture kept for that key, or null.
    std::shared_ptr<Texture> find(const std::string& key);
    /// Keeps a picture for that key and drops the least recently asked for ones over the budget.
    void add(const std::string& key, const std::shared_ptr<Texture>& picture);
    size_t getBytes() const { return _bytes; }
    size_t getCount() const { return _order.size(); }

private:
    struct Entry {
        std::string key;
        std::shared_ptr<Texture> picture;
    };
    static size_t bytesOf(const Texture& picture);

    // Most recently asked for first.
    std::list<Entry> _order;
    std::unordered_map<std::string, std::list<Entry>::iterator> _byKey;
    size_t _budget;
    size_t _bytes = 0;
};

} // namespace kite
