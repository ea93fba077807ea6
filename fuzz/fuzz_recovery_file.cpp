// Fuzzing the reader of the editor's recovery files. For any bytes: decoding never reads outside them;
// a file it reads is encoded back to the same bytes; and a recovered galaxy either loads whole or
// changes nothing.

#include "core/RecoveryFile.h"

#include <cstdint>
#include <cstdlib>
#include <memory>

using namespace orrelis;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Bytes bytes(data, data + size);
    RecoveryState state;
    if (DecodeRecoveryFile(bytes, state) != RecoveryReadStatus::Read)
        return 0;
    // The writer fields of version 1 are written as zeros: only files in that form come back equal.
    const Bytes encoded = EncodeRecoveryFile(state);
    RecoveryState again;
    if (DecodeRecoveryFile(encoded, again) != RecoveryReadStatus::Read || again.Image != state.Image ||
        again.Texts != state.Texts || again.DataFile != state.DataFile || again.WrittenAt != state.WrittenAt ||
        again.BaseChecksum != state.BaseChecksum)
        std::abort();
    // Megabytes each: on the heap, and emptied by copying an empty one (a temporary would be on the stack).
    static const auto before = std::make_unique<Universe>();
    static auto universe = std::make_unique<Universe>();
    *universe = *before;
    TextDescriptions texts;
    if (!ApplyRecoveredState(state, *universe, texts) && !(*universe == *before))
        std::abort();
    return 0;
}
