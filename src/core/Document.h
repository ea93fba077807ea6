#pragma once

#include "core/TextDescriptions.h"
#include "core/Universe.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace orrelis {

// The three texts of a grid cell (Windows-1251 bytes), as the sector properties dialog edits them.
struct CellTexts {
    std::string GateText;
    std::string Name;
    std::string Description;
    friend bool operator==(const CellTexts&, const CellTexts&) = default;
};
using CellTextTable = std::array<CellTexts, GridCells>;
CellTexts CellTextsOf(const TextDescriptions& texts, int cell);
// The texts of every cell of `texts`, and storing them back.
void CopyCellTexts(const TextDescriptions& texts, CellTextTable& table);
void StoreCellTexts(const CellTextTable& table, TextDescriptions& texts);

// What a change touched, so that a view repaints only that.
struct DocumentChange {
    enum class Kind : std::uint8_t {
        Sector,   // a sector's own fields (gates, texture, map visibility, ...), or it appeared or went
        Objects,  // the objects of one sector
        Order,    // sectors were inserted or removed: table positions from Sector on have moved
        Texts,    // the texts of one cell
        Settings, // the game settings (the start sector among them)
        Everything,
    };
    Kind What = Kind::Everything;
    std::size_t Sector = 0; // table position (Sector, Objects, Order)
    GridCell Cell;          // the sector's cell (Sector, Objects, Order) or the texts' cell (Texts)
};

// Told of every change, as it happens; ChangesEnded follows once the command (or undo, redo, opening)
// that made them is complete, the moment to repaint.
class DocumentListener {
public:
    virtual ~DocumentListener() = default;
    virtual void DocumentChanged(const DocumentChange& change) = 0;
    virtual void ChangesEnded() {}
};

class Command;

// The open galaxy: the universe, the texts of "44001.txt" (the cell texts among them) and, inside the
// universe, the game settings. Everyone reads it; only commands change it (they alone can make an
// EditKey), and every change is announced to the listeners. Opening a galaxy (Replace, ReplaceTexts)
// is no command: whoever does it starts the history afresh.
//
// Modified follows the content, not the history: the document keeps a hash of every sector as a save
// writes it (map visibility left out, since the data file does not keep it), of every cell's texts and
// the settings as they were last opened or saved, and compares the ones that a change touches. No
// change compares or copies the whole galaxy.
class Document {
public:
    // Only commands hold one; with it they reach the writing side of the document.
    class EditKey {
        friend class Command;
        friend class UndoStack;
        friend class Document;
        EditKey() = default;
    };

    Document();
    ~Document();
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    const Universe& World() const { return *world_; }
    const TextDescriptions& Texts() const { return *texts_; }
    const GameSettings& Settings() const { return world_->Settings; }
    CellTexts TextsOfCell(int cell) const { return CellTextsOf(*texts_, cell); }
    // Table position (1..Count) of the first sector at a cell, or 0.
    std::size_t SectorAt(GridCell cell) const;

    // Listeners are not owned; a listener removes itself before it goes.
    void AddListener(DocumentListener* listener);
    void RemoveListener(DocumentListener* listener);

    // Opening: the galaxy and the texts become what their files hold (Modified off), announced as
    // Everything. The caller starts the history afresh. The galaxy is taken over as it is, not copied
    // (World() then refers to it).
    void Replace(std::unique_ptr<Universe> world);
    void ReplaceTexts(const TextDescriptions& texts);
    // A recovered galaxy replaces the open one but is not what the files hold (Modified stays as the
    // comparison with the opened files gives it).
    void ReplaceUnsaved(const Universe& world, const TextDescriptions& texts);
    // After a successful save: what the files hold now.
    void MarkSaved();
    bool Modified() const;
    // A hash of everything the document holds, map visibility included: equal fingerprints, equal
    // documents (the history uses it to tell a group that came back to where it began).
    std::uint64_t Fingerprint() const;

    // --- For commands ------------------------------------------------------------------------------
    SectorRecord& Sector(EditKey, std::size_t position) { return world_->Sectors.at(position); }
    // After a command wrote a sector's own fields or its objects.
    void SectorChanged(EditKey, std::size_t position, DocumentChange::Kind what);
    bool InsertSector(EditKey, std::size_t position, const SectorRecord& record);
    void RemoveSector(EditKey, std::size_t position);
    void SetSettings(EditKey, const GameSettings& settings);
    void SetCellTexts(EditKey, int cell, const CellTexts& texts);
    // A command (or undo, redo) is complete: listeners may repaint.
    void EndChanges(EditKey);

private:
    void Notify(const DocumentChange& change);
    void RehashAll();
    // What the files hold now: hashed, saved, announced.
    void Opened();

    std::unique_ptr<Universe> world_;
    std::unique_ptr<TextDescriptions> texts_;
    std::vector<DocumentListener*> listeners_;

    // Content hashes, by table position (0-based) and by cell; the saved ones are the files' content.
    std::vector<std::uint64_t> sectorHashes_;
    std::vector<std::uint64_t> savedSectorHashes_;
    std::array<std::uint64_t, GridCells> textHashes_{};
    std::array<std::uint64_t, GridCells> savedTextHashes_{};
    std::size_t textsDiffering_ = 0;
    GameSettings savedSettings_;
};

// The hash of a sector as the data file keeps it: every field of its own but the map visibility and
// the position in the table, and every used entry of its tables.
std::uint64_t SectorContentHash(const SectorRecord& sector);
std::uint64_t CellTextsHash(const CellTexts& texts);

} // namespace orrelis
