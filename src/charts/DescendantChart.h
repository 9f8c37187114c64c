#pragma once

#include "AncestorChart.h"
#include "ChainWalk.h"

#include "base/ByteString.h"
#include "members/ReferenceLists.h"

#include <array>
#include <cstdint>
#include <vector>

namespace kalv
{

struct Module1;

// The descendant chart of one member, worked out from the record tables with no widget: the
// couple (the member and the first partner), the first parent for the parent button, and four
// generations of descendants. A descendant row is a letter path (one capital per generation, "A"
// for a first child), a blank, the start of the target's text and the target's owner link right-
// aligned in five characters; a separator row "- " follows the rows of each member whose children
// list was found. A generation list holds at most kExpansionLimit rows.
class DescendantChart
{
public:
    explicit DescendantChart(const Module1& m);
    // Reads the tables of another program state from now on.
    void useTables(const Module1& m)
    {
        m_tables = &m;
        m_walk.useTables(m);
        m_lists.reset(m);
        m_childrenListOf.clear();
    }

    enum class Outcome {
        Unchanged, // 0, a negative number or one outside the loaded records: nothing changes
        NothingFollows, // the member's head record has no successor: the window shows its message and closes
        Built,
    };
    Outcome PedMakenK(int64_t member);

    // The couple and the parent button; false when nothing follows the member's record.
    bool ZoekMemberK();
    // Appends the children of `member` to list Lijstnr, each row starting with Letter.
    void Zoekkinderen(int64_t member);

    // --- What the chart shows after the last build ---
    std::vector<ChartRow> couple;
    // lists[2] .. lists[5]: children, grandchildren, great- and great-great-grandchildren.
    std::array<std::vector<ChartRow>, 6> lists;
    // The parent button: caption and the member it leads to (0: none). Kept from the chart before
    // when the member has no parents list, as the design has it; a parents list always sets both.
    Bytes parentCaption = "Button";
    int64_t parentNumber = 0;

    // Descendant rows appended to List2..List5, separators not counted.
    int64_t count(int list) const;
    // Records the chain walks of the last build stepped to: the measure of its work.
    int64_t stepsWalked() const { return m_walk.steps() - m_stepsBefore; }

    // --- The builder's fields ---
    int64_t mbrrec = 0;
    int64_t Relnr = 0;
    int64_t rec1 = 0;
    int64_t teller = 0;
    int64_t Lijstnr = 0;
    int64_t L2T = 0;
    int64_t L3T = 0;
    int64_t L4T = 0;
    int64_t L5T = 0;
    Bytes Letter;
    int64_t tel2 = 0;
    int64_t aw = 0;
    int64_t recnr = 0;

private:
    int64_t firstTarget(int64_t list) const;
    int64_t& counter(int64_t list);
    int64_t childrenListOf(int64_t member);

    const Module1* m_tables;
    ChainWalker m_walk;
    // One build reads each children list once, however many rows lead to its member.
    ReferenceLists m_lists;
    // Likewise each member's chain is walked once: per member, the children list its rows expand to
    // (0: none), -1 while its chain is not walked yet.
    std::vector<int32_t> m_childrenListOf;
    int64_t m_stepsBefore = 0;
};

} // namespace kalv
