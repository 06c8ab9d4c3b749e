// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

// No text, no log, no QSO: an id that names none.
inline constexpr std::uint32_t NoId = 0xFFFFFFFF;

// Copies of texts, in blocks that never move.
class TTextStore {
public:
    std::string_view Keep(std::string_view text);

private:
    std::vector<std::unique_ptr<char[]>> Blocks;
    char* Free = nullptr;
    std::size_t Left = 0;
};

// Texts kept once each and named by their number, from 0 in the order they came.
class TTextIds {
public:
    std::uint32_t Id(std::string_view text) { return Id(text, HashOf(text)); }
    // The same, with the text's hash (HashOf) made already, on the thread that read the text.
    std::uint32_t Id(std::string_view text, std::size_t hash);
    // The text kept: it stays where it is while more texts come.
    std::string_view Text(std::uint32_t id) const { return Texts[id]; }
    std::size_t Hash(std::uint32_t id) const { return Hashes[id]; }
    std::size_t Count() const { return Texts.size(); }

    static std::size_t HashOf(std::string_view text) { return std::hash<std::string_view>{}(text); }

private:
    void Grow();

    // Open addressing: a slot holds the high half of its text's hash and the text's number plus
    // one (0 where it is free), so that most slots are told apart without reading their texts.
    std::vector<std::uint64_t> Slots;
    std::vector<std::string_view> Texts;
    std::vector<std::size_t> Hashes;
    TTextStore Store;
};

// Texts kept once each while several threads add them. A text already kept is found without a
// lock, as most are; each shard of the texts (by their hash) adds new ones under a lock of its
// own. A number depends on which thread came first, so it stands for its text only within the
// one table.
class TSharedTexts {
public:
    struct TShared {
        std::uint32_t Id = 0;
        std::string_view Text; // stays where it is while more texts come
    };
    // The text's number, the text's hash (TTextIds::HashOf) made already.
    TShared Id(std::string_view text, std::size_t hash);

private:
    // A text kept, found by its hash and bytes; once its text is set, nothing of it changes.
    struct TSlot {
        std::atomic<const char*> Text = nullptr;
        std::uint32_t Size = 0;
        std::uint32_t Id = 0;
        std::size_t Hash = 0;
        TShared Shared() const;
    };
    // Open addressing, never more than half full: a text is found within a look or two at slots
    // that hold all a look needs.
    struct TTable {
        explicit TTable(std::size_t size)
            : Mask(size - 1), Slots(std::make_unique<TSlot[]>(size)) {}
        // The slot of the text; null where the table has it not.
        const TSlot* Find(std::string_view text, std::size_t hash) const;
        // The free slot where a text of the hash goes, under the shard's lock.
        TSlot& FreeSlot(std::size_t hash) const;
        std::size_t Mask;
        std::unique_ptr<TSlot[]> Slots;
    };
    struct alignas(64) TShard {
        // Alone in its cache line, which adding texts to the shard does not write.
        std::atomic<const TTable*> Current = nullptr;
        alignas(64) std::mutex Lock;
        // Every table the shard has had: a thread may still look in an earlier one, which holds
        // only texts the later ones hold too.
        std::vector<std::unique_ptr<TTable>> Tables;
        std::size_t Count = 0;
        TTextStore Store;
    };
    static constexpr std::size_t ShardCount = 64;

    TShared Add(TShard& shard, std::size_t index, std::string_view text, std::size_t hash);

    std::array<TShard, ShardCount> Shards;
};
