#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace kalv
{

struct Module1;

// How records form members. Every reader below stays inside the loaded data: a record
// number outside 1..recmax reads as the empty record 0, and no walk takes more than
// recmax steps (records of a chain, links of a list), so damaged data can neither read out of range
// nor loop.

// The member a record belongs to: the head's number for a detail record, the record itself for a head.
int64_t memberOf(const Module1& m, int64_t record);

enum class Gender { NotRecorded, Male, Female };

// Gender and branch from a head's code (vorig of the head): 0..-11 code branch 1..4 and gender.
struct GenderBranch {
    bool valid = false; // false: the code lies outside 0..-11, no gender and no branch
    Gender gender = Gender::NotRecorded;
    int branch = 0; // 1..4
};
GenderBranch genderBranch(int64_t code);

// The records of a member's chain, from `head` along volgend, in the order they are shown; a chain
// that comes back to a record already passed ends there.
std::vector<int64_t> memberChain(const Module1& m, int64_t head);

// One entry read from a ReferenceList, at its 1-based position.
struct ReferenceEntry {
    int64_t position = 0;
    int64_t target = 0; // the record as stored, 0 when it lies outside 1..recmax
    bool link = false; // the target is itself a list (kind 24, 25 or 26) whose entries follow
    bool operator==(const ReferenceEntry&) const = default;
};

// Bytes 2.. of a list record's text as record numbers; the count byte is capped at 13 and at the
// entries the text holds. Targets outside 1..recmax become 0.
std::vector<int64_t> referenceTargets(const Module1& m, int64_t listRecord);
// The same one at a time: the entries a list's text holds, and entry i (from 0) of them.
int64_t referenceCount(std::string_view listText);
int64_t referenceAt(const Module1& m, std::string_view listText, int64_t i);
// The target in bytes 2 and 3 of a list record's text, read whatever its count byte says; 0 when it
// lies outside 1..recmax or the text is too short to hold one.
int64_t firstReferenceTarget(const Module1& m, int64_t listRecord);

// Reads a parents, partners or children list with its list links: a link's entries are read in
// its place, ahead of the entries after it. Positions count every entry read, links included.
// A link back to a list that is still being read (damaged data) is an entry but is not followed.
// The reading stops after kExpansionLimit entries.
std::vector<ReferenceEntry> readReferenceList(const Module1& m, int64_t listRecord);

inline bool isListKind(int64_t kind)
{
    return kind >= 24 && kind <= 26;
}

} // namespace kalv
