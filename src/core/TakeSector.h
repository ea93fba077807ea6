#pragma once

// Taking one sector over from another galaxy (the compare window's "Взять из файла"): the sector becomes
// what the other galaxy holds at its cell, objects, own fields and cell texts, as one step.

#include "core/Commands.h"
#include "core/Document.h"
#include "core/TextDescriptions.h"
#include "core/Universe.h"

#include <memory>
#include <string>

namespace orrelis {

// The step that makes the sector at `cell` of the document what `other` holds there: the record
// replaced, inserted at the end of the table or removed, and with `otherTexts` the cell's texts taken
// too. Null when the other galaxy has a sector there that the document's full table cannot take.
std::unique_ptr<Command> TakeSectorFrom(const Document& document, const Universe& other,
                                        const TextDescriptions* otherTexts, GridCell cell, std::string name);

} // namespace orrelis
