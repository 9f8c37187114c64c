#!/usr/bin/env python3
"""Writes the demo family, a made-up family, into demo/ as a local installation.

    tools/makedemo.py            rewrite the data and text files (deterministic)
    tools/makedemo.py --media    also remake the pictures and sounds with ffmpeg

The output is committed, so this is only needed to change the demo. Everything is
Windows-1252. The program folder gets Kalvoran.dat; the data folder KalvPhoto/ the
settings line, the two language files, the update number, the placeholder portrait
and the sounds; the local media folder KalvPhotoN/ the media list, the new-members
list and the media of a few members.

To extend: add people in build_family() (see Family.person / couple / child), add
files in write_*() and call them from main(). Member numbers are record numbers;
pin a person to a record number with `pin=` and the layout puts them there.
"""

import argparse
import base64
import hashlib
import random
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

ENCODING = "cp1252"
RECORD = 38
TEXT = 27
CAPACITY = 16384
MONTHS = ["JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"]

# Record kinds (kind = letter code - 64).
NAME, ALIAS, BORN, BIRTHPLACE, BANNS, MEMBER, MARRIED, DIED = 1, 2, 3, 4, 5, 6, 7, 8
DEATHPLACE, OCCUPATION, RESIDENCE, EDUCATION, BAPTISED = 10, 11, 12, 13, 14
CHURCH, ADDRESS, CALLED, SERVICE, EMIGRATION, REMARK, SOURCE = 15, 16, 17, 18, 19, 20, 21
BURIED, CEMETERY, PARENTS, PARTNERS, CHILDREN, WITNESS, CONTINUED = 22, 23, 24, 25, 26, 27, 28
NOTE, SETNOTE = 29, 30  # hidden in the detail view
RELATIONSHIP = 9

PLACEHOLDER_FATHER, PLACEHOLDER_MOTHER = 10, 11
START = 12

BRANCH_SURNAMES = {1: "Zavek", 2: "van der Meulen", 3: "Hoekstra", 4: "Brouwer"}
OTHER_SURNAMES = ["Jansen", "de Vries", "Bakker", "Visser", "Smit", "Meijer", "Mulder", "de Boer",
                  "Dekker", "Peeters", "Maes", "Claes", "Verbeek", "Kuipers", "van Dijk", "Bosman",
                  "Hendriks", "Vermeulen", "de Graaf", "Post", "Huisman", "Timmer", "Prins", "Koster"]
MALE_NAMES = ["Pieter", "Jan", "Cornelis", "Hendrik", "Willem", "Gerrit", "Dirk", "Klaas", "Jacob",
              "Adriaan", "Joris", "Maarten", "André", "René", "Joël", "Daniël", "Raphaël", "Noël",
              "Teunis", "Evert", "Lodewijk", "Frédéric", "Michiel", "Sjoerd", "Tjeerd", "Reinier"]
FEMALE_NAMES = ["Maria", "Anna", "Geertje", "Neeltje", "Aaltje", "Chloë", "Zoë", "Noëlle", "Anaïs",
                "Loïs", "Renée", "Hélène", "Daniëlle", "Marijke", "Trijntje", "Jannetje", "Ariënne",
                "Eva", "Sofie", "Grietje", "Dieuwke", "Emilië", "Mariëtte", "Cécile", "Lieke"]
UNKNOWN_NAMES = ["N.N.", "(jong overleden)", "(naam onbekend)"]
PLACES = ["Leiden", "Gouda", "Delft", "Haarlem", "Utrecht", "Zwolle", "Deventer", "Kampen", "Hoorn",
          "Alkmaar", "Dordrecht", "Brielle", "Harlingen", "Sneek", "Breda", "Tiel", "Zierikzee"]
OCCUPATIONS = ["landbouwer", "smid", "bakker", "schipper", "timmerman", "koopman", "schoolmeester",
               "molenaar", "kleermaker", "vroedvrouw", "predikant", "notaris", "apotheker",
               "wever", "brouwer", "turfschipper", "herbergier", "ingenieur", "verpleegster"]


def fit_left(text, width):
    return (text + " " * width)[:width]


def fit_right(text, width):
    return (" " * width + text)[-width:]


def date_text(date):
    """A dated record's text: the day in two characters, the month abbreviation and the year."""
    year, month, day = date
    return f"{day:2d} {MONTHS[month - 1]} {year}"


class Person:
    def __init__(self, family, surname, given, gender, branch, born, pin=None):
        self.family = family
        self.surname = surname
        self.given = given
        self.gender = gender  # 0 not recorded, 1 male, 2 female
        self.branch = branch  # 1..4
        self.born = born  # (year, month, day) or None
        self.baptised = None
        self.died = None
        self.buried = None
        self.birthplace = None
        self.deathplace = None
        self.occupation = None
        self.residence = None
        self.remark = None  # long remarks continue in kind-28 records
        self.source = None
        self.hidden_notes = []
        self.alias = None
        self.father = None
        self.mother = None
        self.parents_unknown = False  # parents list points at the placeholder records
        self.marriages = []  # (partner, date or None)
        self.children = []
        self.pin = pin
        self.padding = 0  # hidden notes added by the layout to reach the next pinned record
        self.partner_refs_marriage = set()  # partners referenced through their marriage record
        self.extras = []  # (kind, text): further records, shown before the lists
        self.child_ref_kind = {}  # id(child) -> kind of the child's record the children list points at
        self.partner_links = []  # (person, list kind): lists the partners list links to after the partners
        # Filled by the layout.
        self.head = 0
        self.numbers = {}

    @property
    def code(self):
        return -(3 * (self.branch - 1) + self.gender)

    def name(self):
        return f"{self.surname}, {self.given}"

    def chain(self):
        """The record kinds of this member in the order the detail view shows them."""
        kinds = [NAME]
        if self.alias:
            kinds.append(ALIAS)
        if self.born:
            kinds.append(BORN)
        if self.baptised:
            kinds.append(BAPTISED)
        if self.birthplace:
            kinds.append(BIRTHPLACE)
        if self.occupation:
            kinds.append(OCCUPATION)
        if self.residence:
            kinds.append(RESIDENCE)
        kinds += [MARRIED] * sum(1 for _, date in self.marriages if date)
        if self.died:
            kinds.append(DIED)
        if self.deathplace:
            kinds.append(DEATHPLACE)
        if self.buried:
            kinds.append(BURIED)
        if self.remark:
            kinds += [REMARK] + [CONTINUED] * (len(self.remark_parts()) - 1)
        kinds += [kind for kind, _ in self.extras]
        if self.father or self.mother or self.parents_unknown:
            kinds.append(PARENTS)
        if self.marriages:
            kinds.append(PARTNERS)
        if self.children:
            kinds.append(CHILDREN)
        if self.source:
            kinds.append(SOURCE)
        kinds += [NOTE] * (len(self.hidden_notes) + self.padding)
        return kinds

    def extra_lists(self):
        """Children beyond a list's 13 entries continue in list records outside the chain."""
        return max(0, -(-(len(self.children) - 13) // 12)) if len(self.children) > 13 else 0

    def size(self):
        return len(self.chain()) + self.extra_lists()

    def remark_parts(self):
        words, parts, line = self.remark.split(), [], ""
        for word in words:
            if line and len(line) + 1 + len(word) > TEXT:
                parts.append(line)
                line = word
            else:
                line = f"{line} {word}" if line else word
        parts.append(line)
        return parts


class Family:
    def __init__(self, seed):
        self.rng = random.Random(seed)
        self.people = []

    def person(self, surname, gender, branch, year, given=None, pin=None, **details):
        rng = self.rng
        if given is None:
            given = rng.choice(MALE_NAMES if gender == 1 else FEMALE_NAMES if gender == 2 else UNKNOWN_NAMES)
        born = (year, rng.randint(1, 12), rng.randint(1, 28)) if year else None
        p = Person(self, surname, given, gender, branch, born, pin)
        if born and rng.random() < 0.5:
            p.birthplace = rng.choice(PLACES)
        if born and year < 1800 and rng.random() < 0.4:
            p.baptised = (year, born[1], min(28, born[2] + rng.randint(1, 5)))
        if year and year < 1960:
            age = rng.randint(1, 6) if gender == 0 else rng.randint(35, 88)
            d = (year + age, rng.randint(1, 12), rng.randint(1, 28))
            p.died = d
            if rng.random() < 0.6:
                p.deathplace = rng.choice(PLACES)
            if rng.random() < 0.5:
                p.buried = (d[0], d[1], min(28, d[2] + 3))
        if gender != 0 and year and rng.random() < 0.6:
            p.occupation = rng.choice(OCCUPATIONS)
        if rng.random() < 0.15:
            p.source = f"DTB {rng.choice(PLACES)} {year or ''}".strip()
        if rng.random() < 0.1:
            p.hidden_notes.append("nog na te zoeken")
        for key, value in details.items():
            setattr(p, key, value)
        self.people.append(p)
        return p

    def spouse_for(self, p, year_offset=0, branch=None):
        gender = 2 if p.gender == 1 else 1
        year = p.born[0] + year_offset + self.rng.randint(-4, 4) if p.born else None
        s = self.person(self.rng.choice(OTHER_SURNAMES), gender, branch or p.branch, year)
        if self.rng.random() < 0.3:
            s.parents_unknown = True
        return s

    def marry(self, a, b, year=None):
        date = (year, self.rng.randint(1, 12), self.rng.randint(1, 28)) if year else None
        a.marriages.append((b, date))
        b.marriages.append((a, date))

    def child(self, father, mother, gender, year, branch=None, given=None, pin=None, **details):
        surname = father.surname if father else mother.surname
        c = self.person(surname, gender, branch or (father or mother).branch, year, given, pin, **details)
        c.father, c.mother = father, mother
        for parent in (father, mother):
            if parent:
                parent.children.append(c)
        return c

    def couple(self, husband, wife):
        year = max(husband.born[0], wife.born[0]) + self.rng.randint(20, 27)
        self.marry(husband, wife, year)
        return year


def build_family(family):
    """The demo family: a pedigree of six generations above and around member 102, the
    descendants of 102 down to today, and brothers, sisters and partners on every level."""
    rng = family.rng

    # Member 102 and the five generations above: all 62 ancestors are recorded. The four
    # quarters of the pedigree are the four family branches.
    focus = family.person("Zavek", 1, 1, 1736, given="Reinier", pin=102, alias="Rein Zavek",
                          remark="Bouwde in 1771 de nieuwe molen aan de Vliet en schreef het familieboek dat hier is "
                                 "overgenomen.",
                          residence="Molenstraat 4, Leiden")

    def ancestors(child, depth, branch):
        if depth == 0:
            return
        year = child.born[0] - rng.randint(26, 34)
        father = family.person(child.surname, 1, branch, year)
        mother = family.person(rng.choice(OTHER_SURNAMES), 2, branch, year + rng.randint(-1, 5))
        family.couple(father, mother)
        # Brothers and sisters of the pedigree child, in birth order around it.
        siblings = rng.randint(1, 3)
        child.father, child.mother = father, mother
        kids = [child]
        for _ in range(siblings):
            kids.append(None)
        rng.shuffle(kids)
        first = max(father.born[0], mother.born[0]) + 22
        for i, kid in enumerate(kids):
            year_i = first + 2 * i
            if kid is None:
                gender = rng.choice([1, 2, 1, 2, 0])
                kid = family.child(father, mother, gender, year_i)
                if gender != 0 and rng.random() < 0.4:
                    family.couple(kid, family.spouse_for(kid, branch=branch))
            else:
                father.children.append(kid)
                mother.children.append(kid)
        ancestors(father, depth - 1, branch)
        ancestors(mother, depth - 1, branch)

    year = focus.born[0] - 30
    father = family.person("Zavek", 1, 1, year, given="Cornelis")
    mother = family.person("Hoekstra", 2, 1, year + 3, given="Aaltje")
    family.couple(father, mother)
    focus.father, focus.mother = father, mother
    father.children.append(focus)
    mother.children.append(focus)
    family.child(father, mother, 2, focus.born[0] + 2, given="Neeltje")
    family.child(father, mother, 0, focus.born[0] + 4, given="(levenloos kind)")
    # The father's parents had thirteen children: a full list.
    grandfather = family.person("Zavek", 1, 1, year - 31, given="Joris", pin=155)
    grandmother = family.person("van der Meulen", 2, 2, year - 29, given="Grietje")
    family.couple(grandfather, grandmother)
    father.father, father.mother = grandfather, grandmother
    for i in range(13):
        if i == 4:
            grandfather.children.append(father)
            grandmother.children.append(father)
            continue
        gender = [1, 2, 2, 1, 0, 2, 1, 1, 2, 1, 2, 0, 1][i]
        family.child(grandfather, grandmother, gender, grandfather.born[0] + 23 + 2 * i)
    ancestors(grandfather, 3, 1)
    ancestors(grandmother, 3, 2)
    gm_father = family.person("Hoekstra", 1, 3, year - 27, given="Tjeerd")
    gm_mother = family.person("Brouwer", 2, 4, year - 25, given="Dieuwke")
    family.couple(gm_father, gm_mother)
    mother.father, mother.mother = gm_father, gm_mother
    gm_father.children.append(mother)
    gm_mother.children.append(mother)
    family.child(gm_father, gm_mother, 1, mother.born[0] + 3, branch=3)
    ancestors(gm_father, 3, 3)
    ancestors(gm_mother, 3, 4)

    # Member 102 had three wives and fifteen children: the children list continues in a
    # second list record.
    wives = [family.spouse_for(focus, 2), family.spouse_for(focus, 12), family.spouse_for(focus, 20)]
    wives[1].given, wives[2].given = "Renée", "Hélène"
    for n, wife in enumerate(wives):
        family.marry(focus, wife, focus.born[0] + 23 + 9 * n)
    focus.partner_refs_marriage.add(id(wives[1]))
    counts = [9, 4, 2]
    heirs = []
    for wife, count in zip(wives, counts):
        first = max(focus.born[0] + 24, wife.born[0] + 20) + 9 * wives.index(wife)
        for i in range(count):
            gender = 0 if (wife is wives[0] and i == 6) else rng.choice([1, 2])
            kid = family.child(focus, wife, gender, first + i + (i // 3))
            if gender != 0:
                heirs.append(kid)

    # Descendants down to today, two lines per generation.
    lines = [heirs[0], heirs[3]]
    generation_year = lines[0].born[0]
    while generation_year < 1975:
        next_lines = []
        for parent in lines:
            spouse = family.spouse_for(parent)
            wed = family.couple(parent, spouse)
            husband, wife = (parent, spouse) if parent.gender == 1 else (spouse, parent)
            for i in range(rng.randint(2, 4)):
                kid_year = wed + 1 + 2 * i
                if kid_year > 2018:
                    break
                kid = family.child(husband, wife, rng.choice([1, 2]), kid_year, branch=parent.branch)
                next_lines.append(kid)
        rng.shuffle(next_lines)
        lines = next_lines[:2]
        if not lines:
            break
        generation_year = min(k.born[0] for k in lines)
    # A few partners of the last generations get a second marriage.
    remarried = [p for p in family.people if p.born and 1850 < p.born[0] < 1950 and len(p.marriages) == 1][:3]
    for p in remarried:
        family.marry(p, family.spouse_for(p, 3), p.born[0] + 45)
    # An emigrant with a continued remark.
    emigrant = next(p for p in family.people if p.born and 1860 < p.born[0] < 1940 and p.gender == 1)
    emigrant.remark = "Vertrok in 1923 met de Nieuw Amsterdam naar Hoboken en werd boer in Michigan."
    fix_lifespans(family)
    add_detail_view_showcase(family)
    return family


# --- What the detail view can show, gathered in one small family of its own ---
def add_detail_view_showcase(family):
    """A line of four generations (a legendary forefather of the year 344, men of 1500 and 1601)
    whose records use every kind the detail view labels, dates on both sides of 1601, a partners
    list that links to the couple's children list, and a children list of kind-9 targets."""
    legend = family.person("Zavek", 1, 1, None, given="Nicolaas (legende)")
    legend.born, legend.source = (344, 12, 6), "Familieboek, blad 1"
    aelbrecht = family.person("Zavek", 1, 1, None, given="Aelbrecht")
    aelbrecht.born, aelbrecht.died, aelbrecht.buried = (1500, 5, 12), (1600, 12, 31), (1601, 1, 3)
    aelbrecht.father = legend
    legend.children.append(aelbrecht)
    ludolf = family.person("Zavek", 1, 1, None, given="Ludolf", alias="Wiek Zavek")
    ludolf.born, ludolf.baptised, ludolf.died = (1601, 3, 15), (1601, 3, 18), (1668, 10, 2)
    ludolf.father = aelbrecht
    aelbrecht.children.append(ludolf)
    ludolf.extras = [(BANNS, date_text((1624, 4, 6))), (EDUCATION, "Latijnse school Leiden"),
                       (CHURCH, "Pieterskerk"), (ADDRESS, "Breestraat 12, Leiden"), (CALLED, "Wiek"),
                       (SERVICE, "schutterij 1625-1640"), (EMIGRATION, "bleef in Leiden"),
                       (CEMETERY, "Pieterskerkhof"), (WITNESS, "Jan Visser, schepen"),
                       (RELATIONSHIP, "achterkleinzoon van Nicolaas"),
                       (MEMBER, "gilde van St. Lucas")]
    wife = family.person("de Graaf", 2, 1, None, given="Machteld")
    wife.born = (1605, 7, 21)
    family.marry(ludolf, wife, 1624)
    kids = [family.child(ludolf, wife, gender, None, given=given)
            for gender, given in ((1, "Gijsbert"), (2, "Baertje"))]
    for kid, year in zip(kids, (1626, 1629)):
        kid.born = (year, 2, 14)
        kid.extras = [(RELATIONSHIP, "pleegkind, " + str(year + 3))]
        wife.child_ref_kind[id(kid)] = RELATIONSHIP  # her list names them by their kind-9 record
    ludolf.partner_links = [(wife, CHILDREN)]


def fix_lifespans(family):
    """Nobody dies before their last wedding or the birth of their last child."""
    rng = family.rng
    for p in family.people:
        if not p.died:
            continue
        last = max([d[0] for _, d in p.marriages if d] + [c.born[0] for c in p.children if c.born] + [0])
        if p.died[0] <= last:
            p.died = (min(last + rng.randint(1, 25), 2024), p.died[1], p.died[2])
            if p.buried:
                p.buried = (p.died[0], p.died[1], min(28, p.died[2] + 3))


def layout(family):
    """Gives every record its number: pinned members at their pins, the others in order around
    them, gaps before a pin filled with hidden notes of the member before it."""
    people = list(family.people)
    pinned = sorted((p for p in people if p.pin), key=lambda p: p.pin)
    free = [p for p in people if not p.pin]
    order, pos, last = [], START, None
    for target in pinned + [None]:
        limit = target.pin if target else None
        while free:
            fit = next((p for p in free if limit is None or pos + p.size() <= limit), None)
            if fit is None:
                break
            free.remove(fit)
            order.append(fit)
            pos += fit.size()
            last = fit
        if target is None:
            break
        if pos > limit:
            sys.exit(f"cannot place {target.name()} at {limit}")
        if pos < limit:
            last.padding += limit - pos
            pos = limit
        order.append(target)
        pos += target.size()
        last = target
    if pos - 1 > CAPACITY:
        sys.exit("the demo family does not fit in the record tables")

    number = START
    for p in order:
        p.head = number
        p.numbers = {}
        for kind in p.chain():
            p.numbers.setdefault(kind, []).append(number)
            number += 1
        p.numbers["lists"] = list(range(number, number + p.extra_lists()))
        number += p.extra_lists()
    return order, number - 1


def record(kind, text, vorig, volgend):
    body = text if isinstance(text, bytes) else fit_left(text, TEXT).encode(ENCODING)
    body = (body + b" " * TEXT)[:TEXT]
    return bytes([64 + kind]) + body + fit_right(str(vorig), 5).encode() + fit_right(str(volgend), 5).encode()


def reference_list(targets):
    assert len(targets) <= 13
    out = bytes([len(targets)])
    for t in targets:
        out += bytes([t >> 8, t & 0xFF])
    return out


def member_records(p):
    texts = {NAME: [p.name()], ALIAS: [p.alias], BORN: [date_text(p.born)] if p.born else [],
             BAPTISED: [date_text(p.baptised)] if p.baptised else [],
             BIRTHPLACE: [p.birthplace], OCCUPATION: [p.occupation], RESIDENCE: [p.residence],
             MARRIED: [date_text(d) + " " + partner.given for partner, d in p.marriages if d],
             DIED: [date_text(p.died)] if p.died else [], DEATHPLACE: [p.deathplace],
             BURIED: [date_text(p.buried)] if p.buried else [], SOURCE: [p.source],
             NOTE: p.hidden_notes + ["aanvulling volgt"] * p.padding}
    if p.remark:
        parts = p.remark_parts()
        texts[REMARK], texts[CONTINUED] = parts[:1], parts[1:]
    for kind, text in p.extras:
        texts[kind] = [t for t in texts.get(kind, []) if t] + [text]
    if p.father or p.mother or p.parents_unknown:
        texts[PARENTS] = [reference_list([p.father.head if p.father else PLACEHOLDER_FATHER,
                                          p.mother.head if p.mother else PLACEHOLDER_MOTHER])]
    if p.marriages:
        refs = []
        for partner, _ in p.marriages:
            if id(partner) in p.partner_refs_marriage and MARRIED in partner.numbers:
                refs.append(partner.numbers[MARRIED][0])
            else:
                refs.append(partner.head)
        refs += [other.numbers[kind][0] for other, kind in p.partner_links]
        texts[PARTNERS] = [reference_list(refs)]
    kids = [c.numbers[p.child_ref_kind[id(c)]][0] if id(c) in p.child_ref_kind else c.head for c in p.children]
    lists = p.numbers["lists"]
    if kids:
        if lists:
            chunks, rest = [kids[:12] + [lists[0]]], kids[12:]
            for i, number in enumerate(lists):
                more = lists[i + 1] if i + 1 < len(lists) else None
                take = rest[:12] if more else rest[:13]
                rest = rest[len(take):]
                chunks.append(take + ([more] if more else []))
        else:
            chunks = [kids]
        texts[CHILDREN] = chunks[:1]
        extra = chunks[1:]
    else:
        extra = []

    chain = p.chain()
    used = {}
    out = []
    for i, kind in enumerate(chain):
        n = p.numbers[kind][used.get(kind, 0)]
        text = texts[kind][used.get(kind, 0)]
        used[kind] = used.get(kind, 0) + 1
        if isinstance(text, list):
            text = reference_list(text)
        vorig = p.code if kind == NAME else p.head
        volgend = p.numbers[chain[i + 1]][used.get(chain[i + 1], 0)] if i + 1 < len(chain) else 0
        out.append((n, record(kind, text, vorig, volgend)))
    for number, targets in zip(lists, extra):
        out.append((number, record(CHILDREN, reference_list(targets), p.head, 0)))
    return out


def data_file(family):
    order, recmax = layout(family)
    header = (fit_left(str(START), 2) + fit_left("Familie Zavek", 14) + "  " + "01-11-2026" + "12-12-2026")
    records = {1: header.encode(ENCODING)}
    notes = ["Demo-familie, verzonnen", "Alle namen zijn bedacht", "Gemaakt door makedemo.py",
             "Zavek tak 1: Leiden", "Zavek tak 2: Gouda", "Zavek tak 3: Sneek", "Zavek tak 4: Breda",
             "Geen echte personen"]
    for i, note in enumerate(notes):
        records[2 + i] = record(SETNOTE, note, 0, 0)
    records[PLACEHOLDER_FATHER] = record(NAME, "N.N. (vader onbekend)", -1, 0)
    records[PLACEHOLDER_MOTHER] = record(NAME, "N.N. (moeder onbekend)", -2, 0)
    for p in order:
        for number, rec in member_records(p):
            records[number] = rec
    assert sorted(records) == list(range(1, recmax + 1)), "every record number is used once"
    assert all(len(r) == RECORD for r in records.values())
    return b"".join(records[n] for n in range(1, recmax + 1)), order


def settings_line(default, index, taal, height, top, left, cal, chart, werk, lastinf):
    six = lambda n: fit_left(str(n), 6)
    line = (six(default) + index + str(taal)[:1] + six(height) + six(top) + six(left) + six(cal[0]) + six(cal[1])
            + six(chart[0]) + six(chart[1]) + " " * 5 + str(werk)[:1] + " " * 11 + ("000" + str(lastinf))[-3:])
    assert len(line) == 70
    return line.encode(ENCODING)


# The language files: 126 lines each. Lines 1-28 label the record kinds, 29-58 are menu
# items and captions, 59-126 the phrases 1-68.
KIND_LABELS = {
    1: ("Naam", "Name"), 2: ("Ook bekend als", "Also known as"), 3: ("Geboren", "Born"),
    4: ("Geboorteplaats", "Place of birth"), 5: ("Ondertrouw", "Banns"), 6: ("Lid", "Member"),
    7: ("Getrouwd", "Married"), 8: ("Overleden", "Died"), 9: ("Verwantschap", "Relationship"),
    10: ("Plaats overl.", "Place of death"), 11: ("Beroep", "Occupation"), 12: ("Woonplaats", "Residence"),
    13: ("Opleiding", "Education"), 14: ("Gedoopt", "Baptised"), 15: ("Kerk", "Church"),
    16: ("Adres", "Address"), 17: ("Roepnaam", "Called"), 18: ("Dienstplicht", "Military service"),
    19: ("Emigratie", "Emigration"), 20: ("Opmerking", "Remark"), 21: ("Bron", "Source"),
    22: ("Begraven", "Buried"), 23: ("Begraafplaats", "Cemetery"), 24: ("Ouders", "Parents"),
    25: ("Partners", "Partners"), 26: ("Kinderen", "Children"), 27: ("Getuige", "Witness"),
    28: (" " * 16, " " * 16),
}
CONTROL_TEXTS = {
    29: ("-", "-"), 30: ("Bestand", "File"), 31: ("Sluiten", "Close"), 32: ("Normaal", "Normal"),
    33: ("Totaal", "Total"), 34: ("Foto's", "Photographs"), 35: ("-", "-"), 36: ("Grafstenen", "Gravestones"),
    37: ("Beeld", "View"), 38: ("Startlid kiezen", "Start-up member"), 39: ("Vaderlijn", "Father line"),
    40: ("Moederlijn", "Mother line"), 41: ("Stamboom>Ouders", "FamilyTree>Old"),
    42: ("Statistiek", "Statistics"), 43: ("-", "-"), 44: ("Kalender+", "Calendar+"),
    45: ("Druk gekozen leden", "Print selected members"), 46: ("Druk alle leden", "Print all members"),
    47: ("Taal", "Language"), 48: ("Engels", "English"), 49: ("Nederlands", "Dutch"), 50: ("-", "-"),
    51: ("Zoek naam of M+nummer", "Find name or M+number"), 52: ("Volgende", "Next"),
    53: ("Gegevens van het lid", "Member details"), 54: ("Stem", "Voice"), 55: ("Terug", "Back"),
    56: ("TERUG", "BACK"), 57: ("Wissen", "Clear"), 58: ("-", "-"),
}
PHRASES = {
    1: ("-", "-"), 2: ("-", "-"), 3: ("-", "-"), 4: ("-", "-"), 5: ("-", "-"),
    6: ("(geen verbinding)", "(no connection)"), 7: ("(onbekend)", "(unknown)"),
    8: (" staat klaar", " is ready"), 9: ("-", "-"),
    10: ("Afdrukken afgebroken.", "Printing cancelled."), 11: ("Alle leden, stand van", "All members, as of"),
    12: (" - foto's van ", " - photographs of "), 13: (" - gegevens van ", " - data of "), 14: ("-", "-"),
    15: ("Gekozen leden, stand van ", "Selected members, as of "),
    16: ("Einde van de lijst", "End of the list"), 17: ("Niet (meer) gevonden", "Not found (any more)"),
    18: ("Grafstenen", "Gravestones"), 19: ("Totale index", "Total index"), 20: ("Naamindex", "Name index"),
    21: ("-", "-"), 22: ("Foto-index", "Photograph index"),
    23: (" x foto's", " x photographs"), 24: (" x grafstenen", " x gravestones"), 25: (" x video's", " x videos"),
    26: (" x geluiden", " x sounds"), 27: (" records in totaal", " records in all"), 28: (" x leden", " x members"),
    29: (" x vrouwen", " x women"), 30: (" x mannen", " x men"), 31: (" x overigen", " x others"), 32: ("-", "-"),
    33: ("Gegevens: ", "Data: "), 34: (" met ", " with "), 35: ("Begonnen op ", "Started on "),
    36: (".", "."), 37: ("Gegevens van ", "Data of "), 38: ("Foto's van ", "Photographs of "),
    39: ("Programma van ", "Program of "), 40: ("-", "-"), 41: ("-", "-"), 42: ("-", "-"), 43: ("-", "-"),
    44: ("Zoek een lid door een deel", "Find a member by typing part"),
    45: ("van de naam te typen,", "of the name,"), 46: ("of M en het nummer.", "or M and the number."),
    47: ("Na het tonen van een lid", "After a member is shown"),
    48: ("staan de knoppen met tekst", "the buttons with text"),
    49: ("onder de foto. Klik erop", "are under the photograph."),
    50: ("voor foto of video.", "Click them for photo or video."),
    51: ("Stop brengt u terug.", "Stop takes you back."), 52: ("uitleg op de website", "explained on the web site"),
    53: ("Let op: verplaats geen bestanden", "Note: do not move any files"),
    54: ("Heeft u betere foto's,", "Have you better photographs,"),
    55: ("documenten of video's?", "documents or videos?"), 56: ("Stuur ze ons graag.", "Please send them to us."),
    57: ("Documenten", "Documents"), 58: ("Extra berichten", "Extra messages"), 59: ("Over...", "About..."),
    60: ("Kalvoran, de familie Zavek", "Kalvoran, the Zavek family"),
    61: ("Een verzonnen demo-familie.", "A made-up demo family."),
    62: ("Alle namen zijn bedacht.", "All names are invented."), 63: ("-", "-"), 64: ("-", "-"),
    65: ("NIEUW", "NEW"), 66: ("Video", "Video"), 67: ("Verjaardagen", "Birthdays"),
    68: ("Voorouderlijst", "Ancestry list"),
}


def language_file(column):
    lines = [KIND_LABELS[k][column] for k in range(1, 29)]
    lines += [CONTROL_TEXTS[k][column] for k in range(29, 59)]
    lines += [PHRASES[k][column] for k in range(1, 69)]
    assert len(lines) == 126
    return ("\r\n".join(lines) + "\r\n").encode(ENCODING)


def write(path, data):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(data)


def write_program_folder(demo, data):
    write(demo / "Kalvoran.dat", data)


def write_data_folder(demo, start_member):
    folder = demo / "KalvPhoto"
    # A local installation (werk 9), Dutch, the normal index of all branches.
    write(folder / "T0.oms", settings_line(start_member, "N", 1, 700, 60, 40, (138, 56), (318, 18), 9, 0))
    write(folder / "T1.oms", language_file(0))
    write(folder / "T2.oms", language_file(1))
    # Bytes 19-23 are the local update number.
    write(folder / "1LastUpdate.txt", b"Lokale update nr: 00012\r\n")


def write_local_media_folder(demo, order):
    folder = demo / "KalvPhotoN"
    by_number = {p.head: p for p in order}
    write(folder / "KalvList.txt", b"P102-01.jpg\r\n")
    rows = []
    for number, letter in [(102, "A"), (155, ""), (by_number[155].children[0].head, "")]:
        p = by_number[number]
        born = date_text(p.born) if p.born else ""
        rows.append(fit_left(p.name(), TEXT) + ":" + fit_left(born, 12) + fit_right(str(number) + letter, 6))
    write(folder / "KalvNew.txt", ("\r\n".join(rows) + "\r\n").encode(ENCODING))


# The demo's updater signing key. DEMO ONLY: its private half is public right here, so a signature
# made with it proves nothing beyond the demo site. A real publisher keeps its own key secret.
DEMO_UPDATER_SEED = hashlib.sha256(b"Kalvoran demo updater key - DEMO ONLY, never for a real release").digest()
ED25519_PKCS8_PREFIX = bytes.fromhex("302e020100300506032b657004220420")

DEMO_UPDATER_HEAD = """#!/bin/sh
# KalvUpdate: the updater of the Kalvoran demo site.
#
# The program fetches this file from /Update/KalvUpdate.exe, checks its signature
# (/Update/KalvUpdate.exe.sig) against the public key in Kalvoran.ini, writes it beside
# itself with a copy of the settings file (T0.oms) and starts it. A real updater would
# now fetch and install the new release; this one only notes that it ran, and with which
# start-up member, in KalvUpdate.done beside itself.
folder=$(dirname "$0")
start=$(head -c 6 "$folder/T0.oms" 2>/dev/null | tr -d ' ')
printf 'Kalvoran demo updater ran; start-up member %s\\n' "${start:-unknown}" > "$folder/KalvUpdate.done"
exit 0

# The program takes an updater only when it is longer than 4,000 bytes, so the demo one
# carries a list of the demo family's members below.
"""


def demo_updater_script(order):
    notes = [f"#   {p.head:5d}  {p.name()}" for p in order[:140]]
    text = DEMO_UPDATER_HEAD + "#\n# Members of the demo family, by member number:\n" + "\n".join(notes) + "\n"
    return text.encode(ENCODING)


def demo_updater_key(folder):
    """The demo signing key as a PEM file in `folder`, and the base64 of its raw public half."""
    der = ED25519_PKCS8_PREFIX + DEMO_UPDATER_SEED
    pem = folder / "demo-updater-key.pem"
    pem.write_text("-----BEGIN PRIVATE KEY-----\n" + base64.b64encode(der).decode() + "\n-----END PRIVATE KEY-----\n")
    public_der = subprocess.run(["openssl", "pkey", "-in", str(pem), "-pubout", "-outform", "DER"],
                                check=True, capture_output=True).stdout
    return pem, base64.b64encode(public_der[-32:]).decode()


def write_demo_updater(demo, order):
    """The demo site's updater, its detached Ed25519 signature, and the public key in Kalvoran.ini."""
    if not shutil.which("openssl"):
        sys.exit("the demo updater's signature needs openssl")
    site = demo / "site" / "Update"
    script = demo_updater_script(order)
    assert len(script) > 4000
    write(site / "KalvUpdate.exe", script)
    (site / "KalvUpdate.exe").chmod(0o644)
    with tempfile.TemporaryDirectory() as scratch:
        pem, public = demo_updater_key(Path(scratch))
        # How a publisher signs a release (see README.md).
        subprocess.run(["openssl", "pkeyutl", "-sign", "-rawin", "-inkey", str(pem), "-in", str(site / "KalvUpdate.exe"),
                        "-out", str(site / "KalvUpdate.exe.sig")], check=True)
    write(demo / "KalvPhoto" / "Kalvoran.ini", f"[Update]\nPublicKey={public}\n".encode("ascii"))


def ffmpeg(*args):
    subprocess.run(["ffmpeg", "-hide_banner", "-loglevel", "error", "-y", *args], check=True)


def write_media(demo):
    """Pictures and sounds; needs ffmpeg. Small on purpose: the whole demo stays far below 5 MB."""
    if not shutil.which("ffmpeg"):
        sys.exit("--media needs ffmpeg")
    data, media = demo / "KalvPhoto", demo / "KalvPhotoN"
    data.mkdir(parents=True, exist_ok=True)
    media.mkdir(parents=True, exist_ok=True)
    ffmpeg("-f", "lavfi", "-i", "color=c=0x8899aa:s=120x160", "-frames:v", "1", "-q:v", "8", str(data / "K000.jpg"))
    ffmpeg("-f", "lavfi", "-i", "testsrc=s=240x320", "-frames:v", "1", "-q:v", "6", str(media / "K102.jpg"))
    ffmpeg("-f", "lavfi", "-i", "smptebars=s=320x240", "-frames:v", "1", "-q:v", "6", str(media / "P102-01.jpg"))
    sounds = {"Kalvoran1.mp3": "sine=frequency=523:duration=1.2", "Kalvoran2.mp3": "sine=frequency=659:duration=0.6",
              "Taal1.mp3": "sine=frequency=440:duration=0.8", "Taal2.mp3": "sine=frequency=392:duration=0.8"}
    for name, source in sounds.items():
        ffmpeg("-f", "lavfi", "-i", source, "-ac", "1", "-ar", "22050", "-b:a", "32k", "-map_metadata", "-1",
               str(data / name))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--media", action="store_true", help="also remake pictures and sounds (needs ffmpeg)")
    parser.add_argument("--out", default=str(Path(__file__).resolve().parent.parent / "demo"))
    args = parser.parse_args()
    demo = Path(args.out)

    family = build_family(Family(seed=2026))
    data, order = data_file(family)
    write_program_folder(demo, data)
    write_data_folder(demo, 102)
    write_local_media_folder(demo, order)
    write_demo_updater(demo, order)
    if args.media:
        write_media(demo)
    members = len(order)
    print(f"{members} members, {len(data) // RECORD} records, written to {demo}")


if __name__ == "__main__":
    main()
