#pragma once

#include "startup/Module1.h"

#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>

namespace kalv::test
{

// Builds a small family in the record tables, record by record from record 2 on (record 1 is the
// header). Labels are "Lbl01".."Lbl27", the blank label "     ", so every row shows which kind made it.
class FamilyBuilder
{
public:
    explicit FamilyBuilder(Module1& m);

    // A new member: a head record (kind 1) with its gender/branch code; later details join its chain.
    int64_t addHead(const std::string& name, int64_t code = -1);
    // A record of `kind` at the end of the chain of the member added last (or of `member`).
    int64_t addDetail(int64_t kind, const std::string& text);
    int64_t addDetailTo(int64_t member, int64_t kind, const std::string& text);
    // A reference list record (kind 24, 25 or 26) of the member added last, with these targets.
    int64_t addRefList(int64_t kind, std::initializer_list<int64_t> targets);
    // A record outside any chain, every field given (damaged data, placeholders).
    int64_t addRaw(int64_t kind, const std::string& text, int64_t vorig, int64_t volgend);
    // The text of a reference list: a count byte and two bytes per target, as stored.
    static std::string listText(int count, std::initializer_list<int64_t> targets);

    void setNext(int64_t record, int64_t next);
    int64_t last() const { return m_m.recmax; }

private:
    int64_t append(int64_t kind, const std::string& text, int64_t vorig);

    Module1& m_m;
    int64_t m_member = 0;
    std::map<int64_t, int64_t> m_chainEnd;
};

} // namespace kalv::test

namespace kalv::test
{

// Gives every test a fresh program state before anything refers to it.
struct FreshState {
    FreshState() { Module1::reset(); }
};

} // namespace kalv::test
