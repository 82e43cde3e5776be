// The commands of ladder-cli, in the order the usage text lists them. Kept
// apart from the argument parsing, whose library is slow to compile.
#include "cli/commands.h"

namespace cli {

namespace {

const Command* const kTable[] = {
    &kIlCommand,   &kCheckCommand,  &kFindCommand, &kDumpCommand, &kBuildCommand,  &kXrefCommand,
    &kDiffCommand, &kRenderCommand, &kIconCommand, &kSimCommand,  &kExportCommand,
};

}  // namespace

const std::span<const Command* const> kCommands = kTable;

}  // namespace cli
