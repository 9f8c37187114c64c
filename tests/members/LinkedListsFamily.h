#pragma once

#include "FamilyBuilder.h"

#include "base/RecordTables.h"
#include "startup/Module1.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kalv::test
{

// A family with no cycle, every count at most 13 and every target inside the data, whose member's
// children list reaches the expansion limit two entries into a list that its partners list links again:
//   K empty, H = [K]x13, D = [H]x13, E = [D]x13, D2 = [grandchild]x13, F = [D2], P = [D]x11, Q = [H]x5,
//   G = [D2, E x6, P, Q, F]; the member has a birth date, children [G] and partners [F, partner].
// The father's children list is [F]. Started on a family of 11 records, the member is record 12, the
// partner 200, the grandchild 300 and the father 500; records of a hidden kind fill the data to its
// full size. With `parentsList` the member's chain ends in a parents list [father].
struct LinkedListsFamily {
    int64_t member = 0;
    int64_t partner = 0;
    int64_t grandchild = 0;
    int64_t father = 0;

    LinkedListsFamily(FamilyBuilder& family, Module1& m, bool parentsList = false)
    {
        const auto fillBelow = [&](int64_t record) {
            while (m.recmax + 1 < record)
                family.addRaw(30, "filler", 0, 0);
        };
        const auto list = [&](const std::vector<int64_t>& targets) {
            std::string text(1, static_cast<char>(targets.size()));
            for (const int64_t target : targets) {
                text.push_back(static_cast<char>((target >> 8) & 0xFF));
                text.push_back(static_cast<char>(target & 0xFF));
            }
            text.resize(27, ' ');
            return text;
        };
        const auto times
            = [](int64_t target, int count) { return std::vector<int64_t>(static_cast<size_t>(count), target); };

        member = family.addHead("Member", -1);
        family.addDetail(3, "12 JAN 1910");
        const int64_t children = family.addRefList(26, {});
        const int64_t partners = family.addRefList(25, {});
        const int64_t k = family.addRaw(26, list({}), 0, 0);
        const int64_t h = family.addRaw(26, list(times(k, 13)), 0, 0);
        const int64_t d = family.addRaw(26, list(times(h, 13)), 0, 0);
        const int64_t e = family.addRaw(26, list(times(d, 13)), 0, 0);
        const int64_t d2 = family.addRaw(26, "", 0, 0);
        const int64_t f = family.addRaw(26, list({ d2 }), 0, 0);
        const int64_t p = family.addRaw(26, list(times(d, 11)), 0, 0);
        const int64_t q = family.addRaw(26, list(times(h, 5)), 0, 0);
        const int64_t g = family.addRaw(26, list({ d2, e, e, e, e, e, e, p, q, f }), 0, 0);
        fillBelow(200);
        partner = family.addHead("Partner", -2);
        fillBelow(300);
        grandchild = family.addHead("Kleinkind", -2);
        m.gegeven.set(d2, list(times(grandchild, 13)));
        fillBelow(500);
        father = family.addHead("Father", -1);
        family.addRefList(26, { f });
        m.gegeven.set(children, list({ g }));
        m.gegeven.set(partners, list({ f, partner }));
        if (parentsList)
            family.addDetailTo(member, 24, list({ father }));
        // A reading follows no more links than the data holds records: as many as real data may hold.
        fillBelow(kRecordCapacity + 1);
    }
};

} // namespace kalv::test
