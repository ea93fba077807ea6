#include "core/GameFolder.h"

namespace orrelis {

std::string FolderWithSeparator(const std::string& folder) {
    if (folder.empty() || folder.back() == '/')
        return folder;
    return folder + '/';
}

GameFolder FindGameFolder(const std::string& dataFile, const std::string& chosenFolder,
                          const std::string& programFolder, const PathExists& exists) {
    const std::size_t slash = dataFile.rfind('/');
    if (slash != std::string::npos) {
        const std::string folder = dataFile.substr(0, slash + 1);
        if (exists(folder + TextsFileName))
            return {folder, GameFolderSource::DataFile};
    }
    if (!chosenFolder.empty())
        return {FolderWithSeparator(chosenFolder), GameFolderSource::Chosen};
    return {FolderWithSeparator(programFolder), GameFolderSource::Program};
}

std::string ReferencePath(const GameFolder& gameFolder, const std::string& programFolder,
                          const std::string& name, const PathExists& exists) {
    const std::string inGame = gameFolder.Path + name;
    if (gameFolder.Source == GameFolderSource::Program || exists(inGame))
        return inGame;
    return FolderWithSeparator(programFolder) + name;
}

} // namespace orrelis
