#pragma once

#include "startup/Module1.h"

#include <cstdint>

namespace kalv::bench
{

// Damaged families of 16,384 records whose lists link one long chain of lists: each list of the chain
// links the next one and, the other entries, back to the chain's head. Read whole, the chain holds
// the expansion limit of entries, all of them links.

// Member 12's children list links three levels deep, thirteen times at each level, to lists naming
// member 100 thirteen times (15,123 rows for the chart); member 100's children list heads a chain of
// `chainLists` lists, each linking the next and, twelve times, the head. `remarksBefore` remarks of
// member 100 stand in its chain before that list, after its second name. Returns member 12.
int64_t fillChartOnLongChain(Module1& m, int64_t chainLists = 1260, int64_t remarksBefore = 0);

// Members whose parents list names the next member as father and links the head of a chain of
// `chainLists` lists (1,260 lists of thirteen links, or 8,191 of two), and whose chains end in one
// partners list and one children list that also link the chain's head. As many members as fit, the
// first at record 12. Returns the number of members.
int64_t fillMembersLinkingOneChain(Module1& m, int64_t chainLists);

// `members` members from record 12, each with a children list that links one shared list: four levels
// of lists naming the one below thirteen times, the lowest naming the first member. The shared list
// expands to the limit of 16,384 entries for every member. Returns the number of members.
int64_t fillMembersLinkingOneWideList(Module1& m, int64_t members);

} // namespace kalv::bench
