#pragma once

#include <cstddef>
#include <cstdint>

namespace orrelis {

// The one layout of the game data file that the editor supports: the game's compiled start-up program,
// a stream of big-endian 16-bit instruction words from offset 8 on, followed by a data tail. All
// offsets are absolute file offsets. Code addresses (jump operands, the header's code length) count
// 16-bit words from offset 8: word address w is offset 8 + 2 * w.
namespace Layout {

// Header: four bytes the game keeps to itself, then the code length in words (signed 32-bit); the data
// tail starts at CodeStart + 2 * code length.
constexpr std::size_t CodeLengthAt = 4;
constexpr std::size_t CodeStart = 8;

// Word 9 (push 0) here means the file has no music table; anything else is a jump (opcode 49) whose
// 32-bit operand at MusicTableAddressAt is the word address of the table. The table jumps back to
// MusicReturn.
constexpr std::size_t MusicSwitch = 171618;
constexpr std::size_t MusicTableAddressAt = 171620;
constexpr std::size_t MusicReturn = 171626;

// Eleven instruction words that the game needs beside a music table; written on every save.
constexpr std::size_t FixedSequence = 178186;

// 2273 means the Paranid names are not joined; the game takes anything else (the editor writes 18725)
// as joined.
constexpr std::size_t ParanidNamesSwitch = 196816;
constexpr std::uint16_t ParanidNamesApart = 2273;
constexpr std::uint16_t ParanidNamesTogether = 18725;

// The galaxy region: the galaxy code starts at GalaxyStart (the first instruction the loader executes),
// may use every byte up to GalaxyLast and must end by jumping (or running on) to GalaxyContinue, where
// the game's own code goes on.
constexpr std::size_t GalaxyStart = 210422;
constexpr std::size_t GalaxyLast = 604983;
constexpr std::size_t GalaxyContinue = 604984;
constexpr std::size_t GalaxyRegionSize = GalaxyContinue - GalaxyStart;

// GateDistance as the 32-bit operands of four push instructions, two of them negated.
constexpr std::size_t MinusGateDistanceAt1 = 605262;
constexpr std::size_t GateDistanceAt = 605356; // the one the loader reads
constexpr std::size_t GateDistanceAt2 = 605446;
constexpr std::size_t MinusGateDistanceAt2 = 605540;

// Settings held as small-constant instructions (word = value + 9); the saver patches the low byte.
constexpr std::size_t StartSectorXAt = 907920;
constexpr std::size_t StartSectorYAt = 907928;
constexpr std::size_t DebugModeAt = 908076;     // word 9 = off, anything else on (the editor writes 10)
constexpr std::size_t StartShipIsTLAt = 909369; // low byte only: 1 when StartShipType is 0, else 0
constexpr std::size_t StartShipRaceAt = 909370;
constexpr std::size_t StartShipTypeAt = 909372;
constexpr std::size_t StartShipTypeDerivedAt = 909385; // low byte only: a constant derived from the type
constexpr std::size_t ShieldCountAt = 909418;
constexpr std::size_t ShieldTypeAt = 909420;
constexpr std::size_t WeaponTypeAt = 909436;
// One past the last settings byte: a file shorter than this cannot even hold the settings.
constexpr std::size_t SettingsEnd = 909438;

// Where the code ends as the game ships the file, and the shipped file's length. The saver puts the
// galaxy code that does not fit the region, and the music table, from OverflowStart on and moves the
// data tail behind them.
constexpr std::size_t OverflowStart = 1742178;
constexpr std::size_t BaseSize = 1909465;
constexpr std::size_t TailSize = BaseSize - OverflowStart;
constexpr std::int32_t ShippedCodeLength = (OverflowStart - CodeStart) / 2; // 871085

// The largest data file the layout can describe: its code length is a signed 32-bit count of words, and
// the data tail follows the code. A larger file is refused unread.
constexpr std::uint64_t MaxFileSize = CodeStart + 2ull * INT32_MAX + TailSize;

} // namespace Layout

// Instruction words of the game's stack machine that the editor reads and writes.
namespace Opcode {
constexpr std::uint16_t Push16 = 1;     // signed 16-bit operand follows
constexpr std::uint16_t Push32 = 2;     // signed 32-bit operand follows
constexpr std::uint16_t SmallFirst = 9; // 9..40 push the constant opcode - 9 (0..31)
constexpr std::uint16_t SmallLast = 40;
constexpr std::uint16_t Call = 47;
constexpr std::uint16_t Jump = 49; // 32-bit word address follows
} // namespace Opcode

// The largest value a small-constant instruction holds: the settings stored as small constants must
// lie in 0..SmallConstantMax, or their word becomes another instruction.
constexpr int SmallConstantMax = Opcode::SmallLast - Opcode::SmallFirst;

// Results of LoadGameData. Success is LoadComplete only.
constexpr int LoadUnreadable = 0;     // the file could not be read at all (path loads only)
constexpr int LoadStoppedAtCall = 1;  // a list constructor was followed by a call instead of its code
constexpr int LoadBadInstruction = 2; // an unknown word, a read past the end, or a limit exceeded
constexpr int LoadStoppedAtJump = 3;  // a list constructor was followed by a jump instead of its code
constexpr int LoadBadCall = 4;        // a call number outside 1..17
constexpr int LoadComplete = 5;       // the end of the galaxy was reached

// Results of SaveGameData.
constexpr int SaveDone = 0;
constexpr int SaveNoFileName = 6;
constexpr int SaveRefusedObjects = 7;    // the universe holds objects the file cannot carry
constexpr int SaveUnsupportedLayout = 8; // the open image is not of the layout above
constexpr int SaveWriteFailed = 9;       // the file could not be written; nothing changed

} // namespace orrelis
