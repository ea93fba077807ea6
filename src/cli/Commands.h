#pragma once

// The commands of orrelis-map. Each takes the arguments after its name, writes its result to `out` and
// its messages to `err`, and returns the program's exit code (CliSupport.h). A new command is one
// declaration here and one line in the command table of main.cpp.

#include <iosfwd>
#include <string>
#include <vector>

namespace orrelis {

using CommandArgs = std::vector<std::string>;

int RunNew(const CommandArgs& args, std::ostream& out, std::ostream& err);
int RunDump(const CommandArgs& args, std::ostream& out, std::ostream& err);
int RunSave(const CommandArgs& args, std::ostream& out, std::ostream& err);
int RunCompact(const CommandArgs& args, std::ostream& out, std::ostream& err);
int RunInfo(const CommandArgs& args, std::ostream& out, std::ostream& err);
int RunCheck(const CommandArgs& args, std::ostream& out, std::ostream& err);
int RunRoute(const CommandArgs& args, std::ostream& out, std::ostream& err);
int RunGraph(const CommandArgs& args, std::ostream& out, std::ostream& err);
int RunEconomy(const CommandArgs& args, std::ostream& out, std::ostream& err);
int RunDiff(const CommandArgs& args, std::ostream& out, std::ostream& err);
int RunMerge(const CommandArgs& args, std::ostream& out, std::ostream& err);
int RunFind(const CommandArgs& args, std::ostream& out, std::ostream& err);

int RunRenderMap(const CommandArgs& args, std::ostream& out, std::ostream& err);
int RunRenderSector(const CommandArgs& args, std::ostream& out, std::ostream& err);

int RunTexts(const CommandArgs& args, std::ostream& out, std::ostream& err);
int RunCatalogue(const CommandArgs& args, std::ostream& out, std::ostream& err);
int RunExportBod(const CommandArgs& args, std::ostream& out, std::ostream& err);

} // namespace orrelis
