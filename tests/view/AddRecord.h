#pragma once

#include <cstdint>
#include <type_traits>

namespace orrelis {

// Appends a record at (x, y, z) to a table of the model (numbered by the table) and returns it, for
// fixtures that build a sector object by object.
template <class Table> auto& Add(Table& table, std::int32_t x, std::int32_t y, std::int32_t z) {
    typename std::remove_reference_t<decltype(table.at(1))> record{};
    record.X = x;
    record.Y = y;
    record.Z = z;
    return *table.Append(record);
}

} // namespace orrelis
