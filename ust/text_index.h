#pragma once
// Numbering distinct short byte strings, and finding a number by a 64-bit key, by the million:
// open-addressed tables with the hash beside each entry, for the list check's units and lyrics.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "core/text/sjis_string.h"

namespace tovalune {

// A hash of bytes taken eight at a time, the last of them by loads that may overlap, so that a
// text of a few characters costs a few instructions.
inline std::uint64_t HashBytes(std::string_view s) {
    constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15u;
    const auto load = [&s](std::size_t at, std::size_t size) {
        std::uint64_t word = 0;
        std::memcpy(&word, s.data() + at, size);  // size is 4 or 8: no call
        return word;
    };
    const std::size_t size = s.size();
    std::uint64_t h = size * kMultiplier;
    const auto mix = [&h](std::uint64_t word) {
        h = (h ^ word) * kMultiplier;
        h ^= h >> 29;
    };
    if (size >= 8) {
        std::size_t at = 0;
        for (; at + 8 < size; at += 8) mix(load(at, 8));
        mix(load(size - 8, 8));
    } else if (size >= 4) {
        mix(load(0, 4) << 32 | load(size - 4, 4));
    } else if (size > 0) {
        const auto byte = [&s](std::size_t at) {
            return static_cast<std::uint64_t>(ByteAt(s, at));
        };
        mix(byte(0) << 16 | byte(size / 2) << 8 | byte(size - 1));
    }
    h *= kMultiplier;
    return h ^ (h >> 32);
}

// The distinct texts given to Intern, numbered from 0 in the order they came.
class TextIndex {
  public:
    // The number of text, and whether it is new, in which case it is kept.
    std::pair<std::uint32_t, bool> Intern(std::string_view text) {
        if ((texts_.size() + 1) * 4 > slots_.size() * 3) Grow();
        const std::uint64_t hash = HashBytes(text);
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
            Slot& slot = slots_[i];
            if (slot.numberPlusOne == 0) {
                texts_.emplace_back(text);
                slot = {hash, static_cast<std::uint32_t>(texts_.size())};
                return {slot.numberPlusOne - 1, true};
            }
            if (slot.hash == hash && texts_[slot.numberPlusOne - 1] == text) {
                return {slot.numberPlusOne - 1, false};
            }
        }
    }

    // The number of text, or nothing when it was never interned.
    std::optional<std::uint32_t> Find(std::string_view text) const {
        if (slots_.empty()) return std::nullopt;
        const std::uint64_t hash = HashBytes(text);
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = hash & mask; slots_[i].numberPlusOne != 0; i = (i + 1) & mask) {
            const Slot& slot = slots_[i];
            if (slot.hash == hash && texts_[slot.numberPlusOne - 1] == text) {
                return slot.numberPlusOne - 1;
            }
        }
        return std::nullopt;
    }

    const SjisString& operator[](std::uint32_t number) const { return texts_[number]; }
    std::size_t Size() const { return texts_.size(); }
    const std::deque<SjisString>& Texts() const { return texts_; }

  private:
    struct Slot {
        std::uint64_t hash = 0;
        std::uint32_t numberPlusOne = 0;  // 0: free
    };

    void Grow() {
        std::vector<Slot> old(std::max<std::size_t>(slots_.size() * 2, 64));
        old.swap(slots_);
        const std::size_t mask = slots_.size() - 1;
        for (const Slot& slot : old) {
            if (slot.numberPlusOne == 0) continue;
            std::size_t i = slot.hash & mask;
            while (slots_[i].numberPlusOne != 0) i = (i + 1) & mask;
            slots_[i] = slot;
        }
    }

    std::deque<SjisString> texts_;
    std::vector<Slot> slots_;
};

// Values found by a 64-bit key.
template <class Value>
class KeyIndex {
  public:
    // The value of key, and whether it is new, in which case it is Value{}.
    std::pair<Value&, bool> Insert(std::uint64_t key) {
        if ((count_ + 1) * 4 > slots_.size() * 3) Grow();
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = HashOf(key) & mask;; i = (i + 1) & mask) {
            Slot& slot = slots_[i];
            if (slot.keyPlusOne == 0) {
                slot.keyPlusOne = key + 1;
                ++count_;
                return {slot.value, true};
            }
            if (slot.keyPlusOne == key + 1) return {slot.value, false};
        }
    }

  private:
    struct Slot {
        std::uint64_t keyPlusOne = 0;  // 0: free, so key must be below 2^64 - 1
        Value value{};
    };

    static std::uint64_t HashOf(std::uint64_t key) {
        key ^= key >> 33;
        key *= 0xFF51AFD7ED558CCDu;
        return key ^ (key >> 33);
    }

    void Grow() {
        std::vector<Slot> old(std::max<std::size_t>(slots_.size() * 2, 64));
        old.swap(slots_);
        const std::size_t mask = slots_.size() - 1;
        for (const Slot& slot : old) {
            if (slot.keyPlusOne == 0) continue;
            std::size_t i = HashOf(slot.keyPlusOne - 1) & mask;
            while (slots_[i].keyPlusOne != 0) i = (i + 1) & mask;
            slots_[i] = slot;
        }
    }

    std::vector<Slot> slots_;
    std::size_t count_ = 0;
};

}  // namespace tovalune
