#pragma once
#include <array>
#include <atomic>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>

namespace vorlo::server {

// Two copies of a value: readers read one of them without ever waiting for a writer, while the
// writer changes the other, turns the readers over to it, waits until no reader is left on the
// first and changes that one the same way. A read that starts after write() returned sees the
// change. A write is given to both copies, so it must do the same to each (no side effects beyond
// the copy). Writers take turns.
template <typename T> class LeftRight {
public:
    LeftRight() = default;
    LeftRight(const LeftRight&) = delete;
    LeftRight& operator=(const LeftRight&) = delete;

    // read(const T&): its result. Never blocks.
    template <typename Read> auto read(Read&& read) const {
        const size_t indicator = indicator_.load();
        Visit visit(readers_[indicator]);
        return read(copies_[side_.load()]);
    }

    // write(T&), once on each copy.
    template <typename Write> void write(Write&& write) {
        std::lock_guard lock(writer_);
        const size_t read = side_.load();
        write(copies_[1 - read]);
        side_.store(1 - read);
        // Readers that came before the turn may still be on the old copy: wait for them, through
        // the other indicator, so that those coming meanwhile are not waited for.
        const size_t indicator = indicator_.load();
        readers_[1 - indicator].waitUntilEmpty();
        indicator_.store(1 - indicator);
        readers_[indicator].waitUntilEmpty();
        write(copies_[read]);
    }

private:
    static constexpr size_t kSlots = 16;

    // Readers counted in slots of their own cache line each, so that readers on several processors
    // do not take turns on one counter.
    class Readers {
    public:
        void arrive(size_t slot) { slots_[slot].count.fetch_add(1); }
        void depart(size_t slot) { slots_[slot].count.fetch_sub(1); }
        void waitUntilEmpty() const {
            for (const auto& s : slots_) {
                while (s.count.load() != 0) {
                    std::this_thread::yield();
                }
            }
        }

    private:
        struct alignas(64) Slot {
            std::atomic<long> count{0};
        };
        std::array<Slot, kSlots> slots_;
    };

    class Visit {
    public:
        explicit Visit(Readers& readers) : readers_(readers) { readers_.arrive(slot()); }
        ~Visit() { readers_.depart(slot()); }
        Visit(const Visit&) = delete;
        Visit& operator=(const Visit&) = delete;

    private:
        static size_t slot() {
            thread_local const size_t mine =
                std::hash<std::thread::id>()(std::this_thread::get_id()) % kSlots;
            return mine;
        }
        Readers& readers_;
    };

    std::array<T, 2> copies_;
    std::atomic<size_t> side_{0};
    mutable std::atomic<size_t> indicator_{0};
    mutable std::array<Readers, 2> readers_;
    std::mutex writer_;
};

} // namespace vorlo::server
