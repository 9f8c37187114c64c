#!/usr/bin/env python3
"""Writes the demo family, a made-up family, into demo/ as a local installation.

    tools/makedemo.py              rewrite the data and text files (deterministic)
    tools/makedemo.py --portraits  also remake the member portraits with ImageMagick (deterministic)
    tools/makedemo.py --media      also remake the pictures and sounds with ffmpeg, the portraits
                                   with ImageMagick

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
        self.parent_ref_kind = {}  # id(parent) -> kind of the parent's record the parents list points at
        self.partner_ref_kind = {}  # id(partner) -> kind of the partner's record the partners list points at
        self.parents_via = None  # a brother or sister whose parents list this one's parents list links to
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
    vary_reference_targets(family)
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


# --- Where list entries point: head records, other records of the member, list records ---
def vary_reference_targets(family):
    """Real family data names a member in a list by the member's head record, by another record of
    the member (its kind-2 name record, or a dated kind-7 marriage record) or by a list record. Here
    most children entries name the child's kind-2 record and some its marriage record; parents and
    partners entries mix the three; one parents list is a link to a sister's parents list. A stream
    of its own keeps the family as the main stream made it."""
    rng = random.Random(2027)

    def named(person):
        if not person.alias:
            person.alias = f"{person.given} {person.surname}"[:TEXT]
        return ALIAS

    def married(person):
        return MARRIED if any(date for _, date in person.marriages) else None

    for p in family.people:
        for child in p.children:
            if id(child) in p.child_ref_kind:
                continue
            roll = rng.random()
            if roll < 0.12:
                continue  # the head record
            kind = married(child) if roll < 0.3 else None
            p.child_ref_kind[id(child)] = kind or named(child)
        for parent in (p.father, p.mother):
            if parent and rng.random() < 0.7:
                kind = married(parent) if rng.random() < 0.2 else None
                p.parent_ref_kind[id(parent)] = kind or named(parent)
        for partner, _ in p.marriages:
            if id(partner) not in p.partner_refs_marriage and rng.random() < 0.5:
                p.partner_ref_kind[id(partner)] = named(partner)
    # Along the pedigree of the start member parents and children name each other by their name
    # records, so both charts lead from member to member there.
    focus = next(p for p in family.people if p.pin == 102)
    generation = [focus]
    for _ in range(5):
        parents = []
        for child in generation:
            for parent in (child.father, child.mother):
                child.parent_ref_kind[id(parent)] = named(parent)
                parent.child_ref_kind[id(child)] = named(child)
                parents.append(parent)
        generation = parents
    # A daughter of member 155 names her parents through her elder brother's parents list.
    joris = next(p for p in family.people if p.pin == 155)
    sons = [c for c in joris.children if c.gender == 1 and c.father is joris]
    daughter = next(c for c in joris.children if c.gender == 2 and c.father is joris)
    daughter.parents_via = sons[0]


def reference_target(other, kinds):
    """The record a list names for `other`: its head, or its first record of the kind chosen."""
    kind = kinds.get(id(other))
    return other.numbers[kind][0] if kind in other.numbers else other.head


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
    if p.parents_via:
        texts[PARENTS] = [reference_list([p.parents_via.numbers[PARENTS][0]])]
    elif p.father or p.mother or p.parents_unknown:
        texts[PARENTS] = [reference_list([reference_target(p.father, p.parent_ref_kind) if p.father else PLACEHOLDER_FATHER,
                                          reference_target(p.mother, p.parent_ref_kind) if p.mother else PLACEHOLDER_MOTHER])]
    if p.marriages:
        refs = []
        for partner, _ in p.marriages:
            if id(partner) in p.partner_refs_marriage and MARRIED in partner.numbers:
                refs.append(partner.numbers[MARRIED][0])
            else:
                refs.append(reference_target(partner, p.partner_ref_kind))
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


CALENDAR_HELP = {
    "CalendarN.oms": [
        "De eeuwigdurende kalender",
        "Typ een maandnummer (1 tot en met 12) en een jaartal en druk op SHOW of op Enter. De kalender toont "
        "dan die maand, in weken van zondag tot en met zaterdag.",
        "Klik in een van de twee velden om een andere maand te kiezen: het rooster wordt leeg tot u weer op "
        "SHOW drukt.",
        "Tot en met 4 oktober 1582 telt de kalender zoals Julius Caesar het invoerde: elk vierde jaar is een "
        "schrikkeljaar, ook de eeuwjaren. Op donderdag 4 oktober 1582 volgde vrijdag 15 oktober 1582: tien "
        "dagen vielen weg en de Gregoriaanse kalender begon. Daarin is een eeuwjaar alleen een schrikkeljaar "
        "als het door 400 deelbaar is (1600 en 2000 wel, 1700, 1800 en 1900 niet).",
        "Niet elk land ging in 1582 over. In de noordelijke Nederlanden gebeurde het per gewest tussen 1582 "
        "en 1701; een datum uit een oude akte kan dus nog in de Juliaanse telling staan.",
        "Het menu opent de kalender op de maand van vandaag.",
    ],
    "CalendarE.oms": [
        "The perpetual calendar",
        "Type a month number (1 to 12) and a year, then press SHOW or Return. The calendar draws that month "
        "in weeks running from Sunday to Saturday.",
        "Click into either field to choose another month: the grid goes blank until you press SHOW again.",
        "Up to 4 October 1582 the calendar counts as Julius Caesar ordered: every fourth year is a leap year, "
        "the century years included. Thursday 4 October 1582 was followed by Friday 15 October 1582: ten days "
        "were dropped and the Gregorian calendar began. In it a century year is a leap year only when 400 "
        "divides it (1600 and 2000 are, 1700, 1800 and 1900 are not).",
        "Not every country changed in 1582. The northern Netherlands changed province by province between "
        "1582 and 1701, so a date in an old record may still be in the Julian count.",
        "The menu opens the calendar on the current month.",
    ],
}


def write_calendar_help(demo):
    """The calendar's Info texts, Dutch and English, in the data folder: paragraphs in short lines, so
    they read the same in the text window at any of its widths."""
    import textwrap
    folder = demo / "KalvPhoto"
    for name, paragraphs in CALENDAR_HELP.items():
        lines = []
        for paragraph in paragraphs:
            lines += textwrap.wrap(paragraph, 52) + [""]
        write(folder / name, "\r\n".join(lines).encode(ENCODING))


def write_local_media_folder(demo, order):
    folder = demo / "KalvPhotoN"
    by_number = {p.head: p for p in order}
    write(folder / "KalvList.txt", media_list(order))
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


def media_members(order):
    """The members whose media the demo shows: the start member with every kind of item and
    companion, Joris (155) without a portrait, a child of 102 with a full block of 30 items and
    another with more than 40 lines, of which the buttons keep 40."""
    by_number = {p.head: p for p in order}
    start, joris = by_number[102], by_number[155]
    kids = sorted(start.children, key=lambda c: c.head)
    others = [p for p in order if p.head not in (102, 155) and p.head > 102][:2]
    full, many = (kids + others)[:2]
    return start, joris, full, many


def media_entries(order):
    """The media list's lines and the pointer files and extra-file pointers that it names
    (name -> the name they hold)."""
    start, joris, full, many = media_members(order)
    s, j, f, m = start.head, joris.head, full.head, many.head
    lines = [
        f"P{s}-01.jpg", f"P{s}-02.wxt", f"P{s}-03.lpg", f"P{s}-04.spg", f"P{s}-05.mp4", f"P{s}-06.wxt",
        f"P{s}-07.pdf", f"P{s}-08.wxt", f"P{s}-09.txt", f"P{s}-10.txt", f"P{s}-11.wxt", f"P{s}.txt",
        f"G{s}.jpg", f"D{s}-akte.lpg",
        f"P{j}-01.jpg", f"P{j}-02.wxt", f"P{j}-03.mov", f"P{j}-04.qt", f"P{j}-05.jpg", f"P{j}-06.wxt",
        f"P{j}-07.jpg", f"P{j}-08.wxt", f"G{j}.jpg", f"D{j}-testament.pdf",
    ]
    lines += [f"P{f}-{k:02d}.jpg" for k in range(1, 31)]
    lines += [f"P{m}-{k:02d}.txt" for k in range(1, 46)]
    pointers = {
        f"P{s}-02.wxt": f"P{s}-stem.wav",          # Voice, captioned with the language's word
        f"P{s}-06.wxt": f"P{s}-uitleg.mp3",        # "Sound"
        f"P{s}-08.wxt": f"P{s}-film.mp4",          # "Video"
        f"P{s}-09.txt": f"G{s}.jpg",               # the gravestone, a bold "G"
        f"P{s}-10.txt": f"D{s}-akte.lpg",          # a document picture, large, a bold "D"
        f"P{s}-11.wxt": f"D{s}-akte.pdf",          # "PDF"
        f"P{j}-02.wxt": f"A{j}-groet.mp3",         # played at once
        f"P{j}-06.wxt": f"P{j}-molen.mov",         # "HD"
        f"P{j}-08.wxt": f"P{j}-oud.qt",            # the language's word for video
    }
    pointers.update({f"P{m}-{k:02d}.txt": f"P{m}-foto.jpg" for k in range(1, 46)})
    return lines, pointers


def media_list(order):
    lines, _ = media_entries(order)
    return ("\r\n".join(lines) + "\r\n").encode(ENCODING)


def pdf_with_picture(jpeg, title):
    """A one-page PDF showing a JPEG picture under a title line."""
    from struct import unpack
    data = jpeg.read_bytes()
    i, width, height = 2, 0, 0
    while i < len(data):
        marker, length = data[i + 1], unpack(">H", data[i + 2:i + 4])[0]
        if marker in (0xC0, 0xC1, 0xC2):
            height, width = unpack(">HH", data[i + 5:i + 9])
            break
        i += 2 + length
    text = f"BT /F1 18 Tf 40 780 Td ({title}) Tj ET q {width} 0 0 {height} 40 {760 - height} cm /Im1 Do Q"
    objects = [
        b"<< /Type /Catalog /Pages 2 0 R >>",
        b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents 4 0 R "
        b"/Resources << /Font << /F1 5 0 R >> /XObject << /Im1 6 0 R >> >> >>",
        b"<< /Length %d >>\nstream\n" % len(text) + text.encode("latin-1") + b"\nendstream",
        b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
        b"<< /Type /XObject /Subtype /Image /Width %d /Height %d /ColorSpace /DeviceRGB /BitsPerComponent 8 "
        b"/Filter /DCTDecode /Length %d >>\nstream\n" % (width, height, len(data)) + data + b"\nendstream",
    ]
    out, offsets = b"%PDF-1.4\n", []
    for number, body in enumerate(objects, 1):
        offsets.append(len(out))
        out += b"%d 0 obj\n" % number + body + b"\nendobj\n"
    xref = len(out)
    out += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)
    out += b"".join(b"%010d 00000 n \n" % o for o in offsets)
    out += b"trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (len(objects) + 1, xref)
    return out


# The main window shows a member's portrait at the top left of its portrait strip (the control
# Picture3, 132 pixels wide) and does not scale it: a portrait is made exactly that wide, in the
# 3:4 of a passport photograph, so none is cut off.
PORTRAIT_SIZE = (132, 176)
PORTRAIT_FONT = "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf"


def portrait(path, seed, name):
    """A head-and-shoulders silhouette on a mottled ground with the name along the bottom, at the
    portrait strip's size; the same seed gives the same bytes. Larger than the 5,000 bytes a
    portrait download must pass."""
    if not shutil.which("convert"):
        sys.exit("the portraits need ImageMagick's convert")
    width, height = PORTRAIT_SIZE
    middle = width // 2
    subprocess.run(["convert", "-seed", str(seed), "-size", f"{width}x{height}", "plasma:#7f9cb8-#c8b890",
                    "-blur", "0x2", "-fill", "#3a3f4a",
                    "-draw", f"ellipse {middle},{height} {width * 41 // 100},{height * 26 // 100} 180,360",
                    "-draw", f"ellipse {middle},{height * 42 // 100} {width * 21 // 100},{height * 19 // 100} 0,360",
                    "-attenuate", "0.5", "+noise", "Gaussian",
                    "-fill", "#00000099", "-draw", f"rectangle 0,{height - 28} {width - 1},{height - 1}",
                    "-font", PORTRAIT_FONT, "-pointsize", "16", "-fill", "white", "-annotate", f"+8+{height - 8}", name,
                    "-strip", "-quality", "90", "-sampling-factor", "2x2", str(path)], check=True)
    if path.stat().st_size <= 5000:
        sys.exit(f"{path.name} is too small for a download ({path.stat().st_size} bytes)")


def write_portraits(demo, order):
    """The portraits of the start member and of the child with the full block; Joris (155) has none."""
    media = demo / "KalvPhotoN"
    media.mkdir(parents=True, exist_ok=True)
    start, _, full, _ = media_members(order)
    for member in (start, full):
        portrait(media / f"K{member.head}.jpg", member.head, member.given)


def write_member_media(demo, order):
    """Every kind of media item and companion, made with ffmpeg; each file is larger than the
    9,000 bytes a download must pass (portraits 5,000), so the site shows them all too."""
    media = demo / "KalvPhotoN"
    start, joris, full, many = media_members(order)
    s, j, f, m = start.head, joris.head, full.head, many.head
    lines, pointers = media_entries(order)
    for name, target in pointers.items():
        write(media / name, target.encode(ENCODING))
    write(media / f"P{s}.txt", "Reinier schreef in het familieboek:\r\n\"Wie de molen bouwt, "
          "bouwt voor zijn kleinkinderen.\"\r\n".encode(ENCODING))

    def picture(name, size, source, text):
        ffmpeg("-f", "lavfi", "-i", f"{source}=s={size}", "-vf",
               f"noise=alls=3,drawbox=x=0:y=ih-36:w=iw:h=36:color=black@0.6:t=fill,"
               f"drawtext=text='{text}':x=10:y=h-28:fontsize=20:fontcolor=white:"
               f"fontfile=/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
               "-frames:v", "1", "-q:v", "6", "-c:v", "mjpeg", "-pix_fmt", "yuvj420p", "-f", "image2",
               "-update", "1", str(media / name))

    def video(name, seconds, size, colour, fmt=None):
        ffmpeg("-f", "lavfi", "-i", f"testsrc2=s={size}:d={seconds}:r=15", "-f", "lavfi", "-i",
               f"sine=frequency={colour}:duration={seconds}", "-c:v", "libx264", "-pix_fmt", "yuv420p",
               "-profile:v", "baseline", "-crf", "32", "-c:a", "aac", "-b:a", "32k", "-shortest",
               "-map_metadata", "-1", "-movflags", "+faststart", *(["-f", fmt] if fmt else []), str(media / name))

    def sound(name, seconds, frequency, codec):
        extra = ["-b:a", "32k"] if codec == "mp3" else ["-c:a", "pcm_s16le", "-ar", "8000"]
        ffmpeg("-f", "lavfi", "-i", f"sine=frequency={frequency}:duration={seconds}", "-ac", "1", *extra,
               "-map_metadata", "-1", str(media / name))

    picture(f"P{s}-01.jpg", "420x480", "testsrc2", "Reinier bij de molen")
    picture(f"P{s}-03.lpg", "520x540", "testsrc2", "De Vliet, groot")
    picture(f"P{s}-04.spg", "1300x520", "testsrc", "Leiden, panorama")
    video(f"P{s}-05.mp4", 3, "320x240", 523)
    picture(f"G{s}.jpg", "420x480", "mandelbrot", "Grafsteen Reinier")
    picture(f"D{s}-akte.lpg", "420x480", "testsrc", "Doopakte 1736")
    write(media / f"D{s}-akte.pdf", pdf_with_picture(media / f"D{s}-akte.lpg", "Doopakte van Reinier Zavek"))
    write(media / f"P{s}-07.pdf", pdf_with_picture(media / f"P{s}-01.jpg", "Familieboek, eerste blad"))
    sound(f"P{s}-stem.wav", 1.2, 330, "wav")
    sound(f"P{s}-uitleg.mp3", 3, 440, "mp3")
    video(f"P{s}-film.mp4", 2, "320x240", 587)

    picture(f"P{j}-01.jpg", "420x480", "testsrc", "Joris")
    video(f"P{j}-03.mov", 2, "320x240", 659, "mov")
    video(f"P{j}-04.qt", 2, "320x240", 698, "mov")
    picture(f"P{j}-05.jpg", "420x480", "mandelbrot", "Joris en Maria")
    picture(f"P{j}-07.jpg", "420x480", "testsrc", "Het oude huis")
    sound(f"A{j}-groet.mp3", 3, 494, "mp3")
    video(f"P{j}-molen.mov", 2, "320x240", 740, "mov")
    video(f"P{j}-oud.qt", 2, "320x240", 784, "mov")
    picture(f"G{j}.jpg", "420x480", "mandelbrot", "Grafsteen Joris")
    write(media / f"D{j}-testament.pdf", pdf_with_picture(media / f"G{j}.jpg", "Testament van Joris Zavek"))

    for k in range(1, 31):
        picture(f"P{f}-{k:02d}.jpg", "330x400", ["mandelbrot", "testsrc2", "testsrc"][k % 3],
                f"{full.given} {k}")
    picture(f"P{m}-foto.jpg", "420x480", "testsrc2", many.given)
    write_portraits(demo, order)

    for path in media.iterdir():
        limit = 5000 if path.name.startswith("K") else 9000
        if path.suffix in (".txt", ".wxt") or path.name.startswith("Kalv"):
            continue
        if path.stat().st_size <= limit:
            sys.exit(f"{path.name} is too small for a download ({path.stat().st_size} bytes)")


def write_site(demo):
    """The loopback site serves the same media as the local media folder; its lists are padded
    to the length a list download must pass."""
    site = demo / "site" / "Browser" / "KalvPhotoN"
    site.mkdir(parents=True, exist_ok=True)
    for path in sorted((demo / "KalvPhotoN").iterdir()):
        data = path.read_bytes()
        if path.name in ("KalvList.txt", "KalvNew.txt") and len(data) <= 1000:
            data += b"\r\n" * ((1001 - len(data)) // 2 + 1)
        write(site / path.name, data)


MONTH_NAMES = [("JANUARI", "JANUARY"), ("FEBRUARI", "FEBRUARY"), ("MAART", "MARCH"), ("APRIL", "APRIL"),
               ("MEI", "MAY"), ("JUNI", "JUNE"), ("JULI", "JULY"), ("AUGUSTUS", "AUGUST"),
               ("SEPTEMBER", "SEPTEMBER"), ("OKTOBER", "OCTOBER"), ("NOVEMBER", "NOVEMBER"),
               ("DECEMBER", "DECEMBER")]


def birthday_list(order):
    """Birthdays.txt: the birthdays of the members born since 1850, month by month. A line "0000"
    and the title, a line "MM00" and the month's caption, then "MMDD", the entry and the member
    number right-aligned in the last five columns."""
    living = [p for p in order if p.born and p.born[0] >= 1850 and p.gender != 0]
    lines = ["0000Verjaardagen Zavek  /  Zavek birthdays"]
    for month in range(1, 13):
        dutch, english = MONTH_NAMES[month - 1]
        lines.append(f"{month:02d}00{dutch}  /  {english}")
        born = sorted((p for p in living if p.born[1] == month), key=lambda p: (p.born[2], p.born[0], p.head))
        for p in born:
            entry = f"{month:02d}{p.born[2]:02d}  {p.given} {p.surname} ({p.born[0]})"
            lines.append(entry + fit_right(str(p.head), 5))
    return ("\r\n".join(lines) + "\r\n").encode(ENCODING)


def ancestry_list(order, focus_number, column):
    """The ancestry list of the start-up member: its ancestors generation by generation, numbered
    as in a pedigree (a father is twice his child's number, a mother one more)."""
    focus = next(p for p in order if p.head == focus_number)
    words = [("VOOROUDERS VAN", "ANCESTORS OF"), ("Generatie", "Generation"), ("geb.", "born"),
             ("overl.", "died"), ("lid", "member"), ("onbekend", "unknown"),
             ("Een vader heeft tweemaal het nummer van zijn kind,",
              "A father's number is twice that of his child, a mother's one more."),
             ("een moeder dat nummer plus een.", "")]
    w = [pair[column] for pair in words]
    title = f"{w[0]} {focus.given.upper()} {focus.surname.upper()} ({w[4]} {focus.head})"
    lines = [title, "=" * len(title), w[6]]
    if w[7]:
        lines.append(w[7])
    generation = [(1, focus)]
    level = 1
    while generation:
        lines += ["", f"{w[1]} {level}", "-" * len(f"{w[1]} {level}")]
        following = []
        for number, p in generation:
            lines.append(f"{number:>3}  {p.name()}  ({w[4]} {p.head})")
            born = date_text(p.born).strip() if p.born else w[5]
            life = f"     {w[2]} {born}"
            if p.birthplace:
                life += f" {p.birthplace}"
            if p.died:
                life += f", {w[3]} {date_text(p.died).strip()}"
            lines.append(life)
            if p.father:
                following.append((2 * number, p.father))
            if p.mother:
                following.append((2 * number + 1, p.mother))
        generation = following
        level += 1
    return ("\r\n".join(lines) + "\r\n").encode(ENCODING)


def write_reports(demo, order, focus_number):
    write(demo / "Birthdays.txt", birthday_list(order))
    write(demo / "KalvPhoto" / "Voorouders N3.oms", ancestry_list(order, focus_number, 0))
    write(demo / "KalvPhoto" / "Voorouders E3.oms", ancestry_list(order, focus_number, 1))


def ffmpeg(*args):
    subprocess.run(["ffmpeg", "-hide_banner", "-loglevel", "error", "-y", *args], check=True)


def write_media(demo):
    """Pictures and sounds; needs ffmpeg. Small on purpose: the whole demo stays below 8 MB."""
    if not shutil.which("ffmpeg") and shutil.which("apt-get"):
        subprocess.run(["apt-get", "install", "-y", "-qq", "ffmpeg"], check=False)
    if not shutil.which("ffmpeg"):
        sys.exit("--media needs ffmpeg")
    data, media = demo / "KalvPhoto", demo / "KalvPhotoN"
    data.mkdir(parents=True, exist_ok=True)
    media.mkdir(parents=True, exist_ok=True)
    ffmpeg("-f", "lavfi", "-i", "color=c=0x8899aa:s=120x160", "-frames:v", "1", "-q:v", "8", str(data / "K000.jpg"))
    ffmpeg("-f", "lavfi", "-i", "smptebars=s=320x240", "-frames:v", "1", "-q:v", "6", str(media / "P102-01.jpg"))
    sounds = {"Kalvoran1.mp3": "sine=frequency=523:duration=1.2", "Kalvoran2.mp3": "sine=frequency=659:duration=0.6",
              "Taal1.mp3": "sine=frequency=440:duration=0.8", "Taal2.mp3": "sine=frequency=392:duration=0.8"}
    for name, source in sounds.items():
        ffmpeg("-f", "lavfi", "-i", source, "-ac", "1", "-ar", "22050", "-b:a", "32k", "-map_metadata", "-1",
               str(data / name))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--media", action="store_true",
                        help="also remake pictures and sounds (needs ffmpeg, and ImageMagick for the portraits)")
    parser.add_argument("--portraits", action="store_true", help="also remake the portraits (needs ImageMagick)")
    parser.add_argument("--out", default=str(Path(__file__).resolve().parent.parent / "demo"))
    args = parser.parse_args()
    demo = Path(args.out)

    family = build_family(Family(seed=2026))
    data, order = data_file(family)
    write_program_folder(demo, data)
    write_data_folder(demo, 102)
    write_local_media_folder(demo, order)
    write_demo_updater(demo, order)
    write_calendar_help(demo)
    write_reports(demo, order, 102)
    if args.media:
        write_media(demo)
        write_member_media(demo, order)
    elif args.portraits:
        write_portraits(demo, order)
    if (demo / "KalvPhotoN" / "K102.jpg").exists():
        write_site(demo)
    members = len(order)
    print(f"{members} members, {len(data) // RECORD} records, written to {demo}")


if __name__ == "__main__":
    main()
