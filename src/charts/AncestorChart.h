#pragma once

#include "ChainWalk.h"

#include "base/ByteString.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace kalv
{

struct Module1;

// A row of a chart list and the member a press on it re-centres on (0: none).
struct ChartRow {
    Bytes text;
    int64_t number = 0;
    bool operator==(const ChartRow&) const = default;
};

// The ancestor chart of one record, worked out from the record tables with no widget: the box
// texts of the member and three generations of ancestors, the first partner, the children, and
// the record numbers of a fifth generation. Ancestor slot 1 is the centre and slots 2s and 2s + 1
// are the first and second parent of slot s; box k shows slot k (box 16 the partner), fifth-
// generation field j slot 15 + j. Record numbers are used as the lists hold them: a list's
// target may be a member's head record or one of its other records, and is shown with its own text.
class AncestorChart
{
public:
    explicit AncestorChart(const Module1& m);
    // Reads the tables of another program state from now on.
    void useTables(const Module1& m)
    {
        m_tables = &m;
        m_walk.useTables(m);
    }

    // Builds the chart around `centre`. Returns false, and changes nothing shown, for 0 and for
    // a number outside the loaded records.
    bool PedMaken(int64_t centre);

    // The lookups of a build; they take their input from the fields below.
    // ZoekMember: the box text of record mbrrec into gegevens.
    void ZoekMember();
    // Ontravel: the first two entries of the parents list at recnr into Fieldnr(veld + 1, veld + 2).
    void Ontravel();
    // ZoekParents: the parents of the ancestor at recnr into slots veld + 1 and veld + 2.
    void ZoekParents();
    // LaatsteParents: the parents of the ancestor at recnr into TFieldnr(veld + 1, veld + 2).
    void LaatsteParents();

    // --- What the chart shows after the last build ---
    // Box k's one row (k = 1..16), none for an empty box.
    std::array<std::optional<Bytes>, 17> boxRows {};
    // Fifth-generation field k's text (k = 1..16); the design texts until the first build.
    std::array<Bytes, 17> fifthTexts {};
    // The children list: each child's record text and its number, with the member behind the row;
    // at most kExpansionLimit rows.
    std::vector<ChartRow> childRows;

    // --- The builder's fields, as a build leaves them; index 0 of the arrays is unused ---
    std::array<Bytes, 17> Field {};
    std::array<int64_t, 17> Fieldnr {};
    std::array<int64_t, 17> TFieldnr {};
    int64_t veld = 0;
    int64_t tel = 0;
    int64_t teller = 0;
    Bytes relatie;
    int64_t rec1 = 0;
    int64_t rec2 = 0;
    int64_t veld1 = 0;
    int64_t veld2 = 0;
    int64_t mbrrec = 0;
    // The walks' cursor and the box text composed last.
    int64_t recnr = 0;
    Bytes gegevens;

private:
    void listChildren();
    void fifthGeneration(int64_t slot);

    const Module1* m_tables;
    ChainWalker m_walk;
};

} // namespace kalv
