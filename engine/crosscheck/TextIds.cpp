// SPDX-License-Identifier: GPL-3.0-or-later

#include "TextIds.h"

#include <algorithm>
#include <cstring>

namespace {

std::uint64_t SlotOf(std::size_t hash, std::uint32_t id) {
    return (static_cast<std::uint64_t>(hash) >> 32 << 32) | (std::uint64_t{id} + 1);
}

bool SameHash(std::uint64_t slot, std::size_t hash) {
    return slot >> 32 == static_cast<std::uint64_t>(hash) >> 32;
}

std::uint32_t IdIn(std::uint64_t slot) {
    return static_cast<std::uint32_t>(slot) - 1;
}

} // namespace

std::string_view TTextStore::Keep(std::string_view text) {
    // An empty text too is kept somewhere: a shared table tells a free slot by its null text.
    if (text.size() > Left || Free == nullptr) {
        // Blocks grow with the texts kept, from a few call signs' bytes to 64 KiB.
        const std::size_t size = std::max<std::size_t>(
            text.size(), std::size_t{1024} << std::min<std::size_t>(Blocks.size(), 6));
        Blocks.push_back(std::make_unique_for_overwrite<char[]>(size));
        Free = Blocks.back().get();
        Left = size;
    }
    if (!text.empty()) {
        std::memcpy(Free, text.data(), text.size());
    }
    const std::string_view kept(Free, text.size());
    Free += text.size();
    Left -= text.size();
    return kept;
}

std::uint32_t TTextIds::Id(std::string_view text, std::size_t hash) {
    // At most half the slots taken, so that a text is found within a few of its own.
    if (2 * (Texts.size() + 1) > Slots.size()) {
        Grow();
    }
    const std::size_t mask = Slots.size() - 1;
    std::size_t at = hash & mask;
    for (; Slots[at] != 0; at = (at + 1) & mask) {
        if (SameHash(Slots[at], hash) && Texts[IdIn(Slots[at])] == text) {
            return IdIn(Slots[at]);
        }
    }
    const auto id = static_cast<std::uint32_t>(Texts.size());
    Texts.push_back(Store.Keep(text));
    Hashes.push_back(hash);
    Slots[at] = SlotOf(hash, id);
    return id;
}

void TTextIds::Grow() {
    Slots.assign(std::max<std::size_t>(Slots.size() * 2, 64), 0);
    const std::size_t mask = Slots.size() - 1;
    for (std::uint32_t id = 0; id < Texts.size(); ++id) {
        std::size_t at = Hashes[id] & mask;
        while (Slots[at] != 0) {
            at = (at + 1) & mask;
        }
        Slots[at] = SlotOf(Hashes[id], id);
    }
}

TSharedTexts::TSlot& TSharedTexts::TTable::Find(std::string_view text, std::size_t hash) const {
    for (std::size_t at = hash & Mask;; at = (at + 1) & Mask) {
        TSlot& slot = Slots[at];
        const char* kept = slot.Text.load(std::memory_order_acquire);
        if (kept == nullptr || (slot.Hash == hash && std::string_view(kept, slot.Size) == text)) {
            return slot;
        }
    }
}

TSharedTexts::TShared TSharedTexts::Id(std::string_view text, std::size_t hash) {
    // The shard by the hash's highest bits: its tables place the text by the lowest.
    const std::size_t index = (static_cast<std::uint64_t>(hash) >> 58) % ShardCount;
    TShard& shard = Shards[index];
    if (const TTable* table = shard.Current.load(std::memory_order_acquire); table != nullptr) {
        const TSlot& slot = table->Find(text, hash);
        if (const char* kept = slot.Text.load(std::memory_order_acquire); kept != nullptr) {
            return {slot.Id, std::string_view(kept, slot.Size)};
        }
    }
    return Add(shard, index, text, hash);
}

TSharedTexts::TShared TSharedTexts::Add(TShard& shard, std::size_t index, std::string_view text,
                                        std::size_t hash) {
    const std::lock_guard lock(shard.Lock);
    const std::size_t size = shard.Tables.empty() ? 0 : shard.Tables.back()->Mask + 1;
    if (size > 0) {
        // Another thread may have added it since the look without the lock.
        const TSlot& slot = shard.Tables.back()->Find(text, hash);
        if (const char* kept = slot.Text.load(std::memory_order_relaxed); kept != nullptr) {
            return {slot.Id, std::string_view(kept, slot.Size)};
        }
    }
    if (2 * (shard.Count + 1) > size) {
        auto larger = std::make_unique<TTable>(std::max<std::size_t>(2 * size, 64));
        for (std::size_t at = 0; at < size; ++at) {
            const TSlot& slot = shard.Tables.back()->Slots[at];
            if (const char* kept = slot.Text.load(std::memory_order_relaxed); kept != nullptr) {
                TSlot& moved = larger->Find({kept, slot.Size}, slot.Hash);
                moved.Size = slot.Size;
                moved.Id = slot.Id;
                moved.Hash = slot.Hash;
                moved.Text.store(kept, std::memory_order_relaxed);
            }
        }
        shard.Tables.push_back(std::move(larger));
        // The larger table filled before any thread can look in it.
        shard.Current.store(shard.Tables.back().get(), std::memory_order_release);
    }
    TTable& table = *shard.Tables.back();
    const std::string_view kept = shard.Store.Keep(text);
    TSlot& slot = table.Find(text, hash);
    slot.Size = static_cast<std::uint32_t>(kept.size());
    slot.Id = static_cast<std::uint32_t>(shard.Count * ShardCount + index);
    slot.Hash = hash;
    // Set last: a thread that finds the text then finds the rest of the slot set.
    slot.Text.store(kept.data(), std::memory_order_release);
    ++shard.Count;
    return {slot.Id, kept};
}
