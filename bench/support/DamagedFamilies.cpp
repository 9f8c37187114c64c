#include "DamagedFamilies.h"

#include "FullFamily.h"

#include "base/ByteString.h"
#include "base/RecordTables.h"

#include <vector>

namespace kalv::bench
{
namespace
{

class Records
{
public:
    explicit Records(Module1& m)
        : m(m)
    {
        setFamilyTexts(m);
        m.SterString = std::string(78, '*');
        m.PL[11] = "All members, as of";
        m.ldatum = "12-12-2026";
    }

    int64_t add(int64_t kind, const std::string& text, int64_t owner)
    {
        const int64_t record = next++;
        m.om.set(record, kind);
        m.gegeven.set(record, text);
        m.vorig.set(record, owner);
        m.volgend.set(record, 0);
        return record;
    }
    int64_t head(const std::string& name) { return add(1, fitLeft(name, 27), -1); }
    void follow(int64_t record, int64_t next) { m.volgend.set(record, next); }
    void setList(int64_t record, const std::vector<int64_t>& targets) { m.gegeven.set(record, listText(targets)); }

    // A chain of `lists` children lists owned by `owner`, each of `width` entries: the next list, then
    // the head over and over. Returns the head.
    int64_t chain(int64_t owner, int64_t lists, int width)
    {
        const int64_t first = next;
        for (int64_t i = 0; i < lists; ++i) {
            std::vector<int64_t> targets(static_cast<size_t>(width), first);
            if (i + 1 < lists)
                targets[0] = first + i + 1;
            add(26, listText(targets), owner);
        }
        return first;
    }

    void fill()
    {
        while (next <= kRecordCapacity)
            add(20, fitLeft("remark", 27), 0);
    }

    Module1& m;
    int64_t next = 2;
};

} // namespace

int64_t fillChartOnLongChain(Module1& m, int64_t chainLists, int64_t remarksBefore)
{
    Records r(m);
    while (r.next < 12)
        r.add(20, fitLeft("remark", 27), 0);
    const int64_t twelve = r.head("Member twelve");
    const int64_t children = r.add(26, "", twelve);
    r.follow(twelve, children);
    while (r.next < 100)
        r.add(20, fitLeft("remark", 27), 0);
    const int64_t hundred = r.head("Member hundred");
    // Lists name the member's second name, a record whose owner link leads to the member.
    const int64_t alias = r.add(2, fitLeft("Also Member hundred", 27), hundred);
    r.follow(hundred, alias);
    const int64_t chain = r.chain(hundred, chainLists, 13);
    int64_t before = alias;
    for (int64_t i = 0; i < remarksBefore; ++i) {
        const int64_t remark = r.add(20, fitLeft("remark", 27), hundred);
        r.follow(before, remark);
        before = remark;
    }
    r.follow(before, chain);
    // Three levels of lists, each naming the one below thirteen times; the lowest names member 100.
    int64_t below = alias;
    for (int level = 0; level < 3; ++level) {
        const int64_t list = r.add(level == 0 ? 26 : 25, "", twelve);
        r.setList(list, std::vector<int64_t>(13, below));
        below = list;
    }
    r.setList(children, std::vector<int64_t>(13, below));
    r.fill();
    return twelve;
}

int64_t fillMembersLinkingOneChain(Module1& m, int64_t chainLists)
{
    Records r(m);
    // Records 10 and 11 are placeholders, never shown: the members begin after them.
    while (r.next < 12)
        r.add(20, fitLeft("remark", 27), 0);
    const int64_t members = (kRecordCapacity - 11 - chainLists - 2) / 2;
    // Member i is head 12 + 2i with its parents list beside it; the shared lists and the chain follow.
    const int64_t partners = 12 + 2 * members;
    const int64_t children = partners + 1;
    const int64_t chain = children + 1;
    for (int64_t i = 0; i < members; ++i) {
        const int64_t head = r.head("Member " + str(i));
        const int64_t father = i + 1 < members ? head + 2 : 0;
        const int64_t parents = r.add(24, listText({ father, chain }), head);
        r.follow(head, parents);
        r.follow(parents, partners);
    }
    r.add(25, listText({ chain }), 12);
    r.add(26, listText({ chain }), 12);
    r.follow(partners, children);
    r.chain(12, chainLists, chainLists > 2000 ? 2 : 13);
    r.fill();
    return members;
}

int64_t fillMembersLinkingOneWideList(Module1& m, int64_t members)
{
    Records r(m);
    while (r.next < 12)
        r.add(20, fitLeft("remark", 27), 0);
    // Member i is head 12 + 2i with its children list beside it; the shared lists follow the members.
    const int64_t first = r.next;
    const int64_t shared = first + 2 * members + 3; // the top of the four levels
    for (int64_t i = 0; i < members; ++i) {
        const int64_t head = r.head("Member " + str(i));
        r.follow(head, r.add(26, listText({ shared }), head));
    }
    int64_t below = first;
    for (int level = 0; level < 4; ++level)
        below = r.add(26, listText(std::vector<int64_t>(13, below)), first);
    r.fill();
    return members;
}

} // namespace kalv::bench
