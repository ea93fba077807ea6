#include "ui/DataFileRead.h"

#include "core/GameDataLayout.h"
#include "core/GameDataLoader.h"
#include "ui/Messages.h"

#include <QFile>

namespace orrelis {

OpenedDataFile ReadDataFile(const QString& path) {
    OpenedDataFile file;
    if (!ReadWholeFile(QFile::encodeName(path).toStdString(), file.Image, file.ReadError, Layout::MaxFileSize)) {
        file.Message = FileNotLoadedText(path, file.ReadError);
        return file;
    }
    auto loaded = std::make_unique<Universe>();
    LoadReport report;
    if (LoadGameDataImage(file.Image, *loaded, &report) != LoadComplete) {
        file.Status = OpenedDataFile::Result::NotLoaded;
        file.Message = LoadFailureText(path, report);
        return file;
    }
    file.Status = OpenedDataFile::Result::Loaded;
    file.Galaxy = std::move(loaded);
    return file;
}

} // namespace orrelis
