#pragma once

#include "core/FileIo.h"
#include "core/Universe.h"

#include <QString>

#include <memory>

namespace orrelis {

// A data file as a window opens it, beside the open galaxy, which it leaves as it is.
struct OpenedDataFile {
    enum class Result { Loaded, NotRead, NotLoaded };
    Result Status = Result::NotRead;
    Bytes Image;
    std::unique_ptr<Universe> Galaxy; // when loaded
    FileError ReadError;              // what failed when it was not read
    QString Message;                  // "Файл не загружен: …" when it was not read or did not load
};

// Reads the data file at `path`, refusing unread one larger than any data file can be (a device, a FIFO
// or a folder is refused without waiting), and loads it.
OpenedDataFile ReadDataFile(const QString& path);

} // namespace orrelis
