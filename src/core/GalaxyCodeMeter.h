#pragma once

#include "core/Document.h"
#include "core/GameDataSaver.h"

#include <vector>

namespace orrelis {

// The galaxy's code size (MeasureGalaxyCode) kept up to date from the document's notices: a change
// measures again only the sectors it touched. Listens to `document` while it lives.
class GalaxyCodeMeter : private DocumentListener {
public:
    explicit GalaxyCodeMeter(Document& document);
    ~GalaxyCodeMeter() override;
    GalaxyCodeMeter(const GalaxyCodeMeter&) = delete;
    GalaxyCodeMeter& operator=(const GalaxyCodeMeter&) = delete;

    GalaxyCodeSize Size() const { return MeasureGalaxyCode(document_.World(), lengths_); }

private:
    void DocumentChanged(const DocumentChange& change) override;
    void MeasureAll();

    Document& document_;
    std::vector<std::size_t> lengths_; // by table position - 1
};

} // namespace orrelis
