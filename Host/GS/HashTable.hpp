// GS::HashTable and GS::HashSet: hash containers that walk in insertion order.
// Deleted slots are tombstoned and compacted when they outnumber the live ones.
#pragma once
#include "Exception.hpp"
#include "Types.hpp"

#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace GS {

template <typename Key, typename Value>
class HashTable {
public:
    struct Pair {
        Key key;
        Value value;
    };

    UIndex GetSize() const { return static_cast<UIndex>(index.size()); }
    bool IsEmpty() const { return index.empty(); }
    void Clear() { slots.clear(); index.clear(); }

    // Adds a new entry; false (and nothing changed) when the key is present.
    bool Add(const Key& key, const Value& value)
    {
        if (index.count(key) != 0) return false;
        index.emplace(key, slots.size());
        slots.push_back(Pair{key, value});
        return true;
    }
    bool Add(const Key& key, Value&& value)
    {
        if (index.count(key) != 0) return false;
        index.emplace(key, slots.size());
        slots.push_back(Pair{key, std::move(value)});
        return true;
    }
    // Adds or replaces.
    void Put(const Key& key, const Value& value)
    {
        if (Value* v = GetPtr(key)) *v = value;
        else Add(key, value);
    }
    bool ContainsKey(const Key& key) const { return index.count(key) != 0; }
    Value* GetPtr(const Key& key)
    {
        auto it = index.find(key);
        return it == index.end() ? nullptr : &slots[it->second]->value;
    }
    const Value* GetPtr(const Key& key) const { return const_cast<HashTable*>(this)->GetPtr(key); }
    Value& Get(const Key& key)
    {
        Value* v = GetPtr(key);
        if (v == nullptr) throw IllegalArgumentException("GS::HashTable key not found");
        return *v;
    }
    const Value& Get(const Key& key) const { return const_cast<HashTable*>(this)->Get(key); }
    bool Get(const Key& key, Value* out) const
    {
        const Value* v = GetPtr(key);
        if (v == nullptr) return false;
        *out = *v;
        return true;
    }
    bool Delete(const Key& key)
    {
        auto it = index.find(key);
        if (it == index.end()) return false;
        slots[it->second].reset();
        index.erase(it);
        if (slots.size() > 16 && index.size() * 2 < slots.size()) Compact();
        return true;
    }

    // The callback must not add to or delete from this table, since either can move the slots
    // being walked.
    template <typename F>
    void ForEach(F&& f) const
    {
        for (const auto& slot : slots)
            if (slot) f(slot->key, slot->value);
    }

    class ConstIterator {
    public:
        // Skipping at once makes begin land on the first live entry; in an empty table it runs on
        // to the end position and equals end.
        ConstIterator(const std::vector<std::optional<Pair>>* s, size_t p) : slots(s), pos(p) { Skip(); }
        const Pair& operator*() const { return *(*slots)[pos]; }
        const Pair* operator->() const { return &*(*slots)[pos]; }
        ConstIterator& operator++() { ++pos; Skip(); return *this; }
        bool operator!=(const ConstIterator& o) const { return pos != o.pos; }
        bool operator==(const ConstIterator& o) const { return pos == o.pos; }

    private:
        void Skip() { while (pos < slots->size() && !(*slots)[pos]) ++pos; }
        const std::vector<std::optional<Pair>>* slots;
        size_t pos;
    };
    ConstIterator begin() const { return ConstIterator(&slots, 0); }
    ConstIterator end() const { return ConstIterator(&slots, slots.size()); }

private:
    void Compact()
    {
        std::vector<std::optional<Pair>> kept;
        kept.reserve(index.size());
        for (auto& slot : slots)
            if (slot) {
                // The key is already in index, so this only rewrites its position to where the
                // entry is about to be pushed. Order among the live entries stays the same.
                index[slot->key] = kept.size();
                kept.push_back(std::move(slot));
            }
        slots.swap(kept);
    }

    std::vector<std::optional<Pair>> slots;
    std::unordered_map<Key, size_t> index;
};

// A HashTable whose value is a dummy true, so it walks in insertion order as well.
template <typename Key>
class HashSet {
public:
    UIndex GetSize() const { return table.GetSize(); }
    bool IsEmpty() const { return table.IsEmpty(); }
    void Clear() { table.Clear(); }
    bool Add(const Key& key) { return table.Add(key, true); }
    bool Contains(const Key& key) const { return table.ContainsKey(key); }
    bool Delete(const Key& key) { return table.Delete(key); }

    template <typename F>
    void ForEach(F&& f) const
    {
        table.ForEach([&](const Key& k, bool) { f(k); });
    }
    std::vector<Key> ToVector() const
    {
        std::vector<Key> out;
        ForEach([&](const Key& k) { out.push_back(k); });
        return out;
    }

private:
    HashTable<Key, bool> table;
};

}  // namespace GS
