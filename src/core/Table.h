#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace orrelis {

// A fixed-capacity table numbered from 1, as every table of the model is. Entries past Count are
// unused and may hold stale data; they take no part in comparisons. The capacity is enforced here,
// where entries are added, and removal closes the gap and renumbers the entries behind it, so the
// rules live in one place instead of in every caller. References from other records to renumbered
// entries are the caller's to mend.
template <class Record, std::size_t Capacity, class CountType = std::uint8_t> struct Table {
    static constexpr std::size_t capacity = Capacity;
    using NumberType = decltype(Record{}.Number);

    CountType Count = 0;
    std::array<Record, Capacity> Items{};

    bool Full() const { return Count >= Capacity; }
    bool Empty() const { return Count == 0; }
    bool Contains(std::size_t k) const { return k >= 1 && k <= Count; }

    // Entry k, 1-based; k must be in 1..Capacity (callers check Contains for 1..Count).
    Record& at(std::size_t k) { return Items[k - 1]; }
    const Record& at(std::size_t k) const { return Items[k - 1]; }
    Record& last() { return Items[Count - 1]; }
    const Record& last() const { return Items[Count - 1]; }

    // Appends a copy of `record` with Number set to its new position; nullptr when the table is full.
    Record* Append(Record record) {
        if (Full())
            return nullptr;
        ++Count;
        record.Number = static_cast<NumberType>(Count);
        Items[Count - 1] = record;
        return &Items[Count - 1];
    }

    // Appends a default record in place, for a caller that has already checked that the table is not
    // Full(): no copy and no second check of the capacity.
    Record& AppendUnchecked() {
        // Built in place: an assignment from a temporary goes through the stack in pieces that the
        // copy then reads back across, which stalls the loader on every record.
        Record& record = *std::construct_at(&Items[Count]);
        ++Count;
        record.Number = static_cast<NumberType>(Count);
        return record;
    }

    // Inserts a copy of `record` as entry k (1..Count + 1), numbered k, and renumbers the entries behind
    // it; false, changing nothing, when the table is full or k is out of range.
    bool Insert(std::size_t k, Record record) {
        if (Full() || k < 1 || k > static_cast<std::size_t>(Count) + 1)
            return false;
        for (std::size_t i = Count; i >= k; --i) {
            Items[i] = Items[i - 1];
            Items[i].Number = static_cast<NumberType>(i + 1);
        }
        record.Number = static_cast<NumberType>(k);
        Items[k - 1] = record;
        ++Count;
        return true;
    }

    // Removes entry k (1..Count) and renumbers the entries behind it.
    void Remove(std::size_t k) {
        for (std::size_t i = k; i < Count; ++i) {
            Items[i - 1] = Items[i];
            Items[i - 1].Number = static_cast<NumberType>(i);
        }
        --Count;
    }

    void Clear() { Count = 0; }

    Record* begin() { return Items.data(); }
    Record* end() { return Items.data() + Count; }
    const Record* begin() const { return Items.data(); }
    const Record* end() const { return Items.data() + Count; }

    friend bool operator==(const Table& a, const Table& b) {
        if (a.Count != b.Count)
            return false;
        for (std::size_t i = 0; i < a.Count; ++i)
            if (!(a.Items[i] == b.Items[i]))
                return false;
        return true;
    }
};

} // namespace orrelis
