#pragma once

#include "core/ObjectGroup.h"

#include <QString>

namespace orrelis {

// The sector editor's objects on the system clipboard, so that another running editor, or the same one
// after opening another file, pastes them: under the editor's own type and as text, both in the JSON
// form of a dump's sector tables, which a text editor shows and gives back.
inline constexpr char SectorObjectsMimeType[] = "application/x-orrelis-sector-objects+json";

void PutObjectsOnClipboard(const ObjectClipboard& objects);

enum class ClipboardContent : std::uint8_t {
    Nothing, // no text and none of the editor's objects
    Objects, // `objects` holds them
    Refused, // text that is not such objects; `error` says where it is not
};
// The objects on the clipboard, read with the same checks as a galaxy's JSON: the editor's own type
// first, else the text.
ClipboardContent ObjectsOnClipboard(ObjectClipboard& objects, QString& error);

} // namespace orrelis
