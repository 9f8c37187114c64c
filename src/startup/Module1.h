#pragma once

#include "base/RecordTables.h"

#include <array>
#include <cstdint>
#include <string>

namespace kalv {

class PrintPage;

// The program-wide state every window reads and writes by name. Bounds are the
// highest valid index: an array "0..40" has 41 elements, all present from the start.
// Nothing here is saved on its own; the settings line carries what survives a run.
struct Module1 {
    Module1() = default;
    Module1(const Module1&) = delete;
    Module1& operator=(const Module1&) = delete;

    // The one instance, created before the application object.
    static Module1& instance();
    // A fresh instance with every initial value (tests start from here).
    static void reset();

    // --- Family data: filled once at start-up, only read afterwards ---
    int64_t recmax = 0;
    RecordTexts gegeven{recmax};                // 27-byte text of each record
    RecordColumn<int64_t> om{recmax};           // record kind: kind letter - 64
    RecordColumn<int64_t> vorig{recmax};        // member number, or the gender/branch code of a head
    RecordColumn<int64_t> volgend{recmax};      // next record of the chain, 0 at the end
    int64_t start = 0;
    std::string member;
    std::string sdatum;
    std::string ldatum;

    // --- Member display and navigation ---
    int64_t recnr = 0;
    int64_t mbrrec = 0;
    std::string naam;
    int64_t oms = 0;
    int64_t omstart = 0;
    int64_t relcor = 0;
    int64_t prints = 0;
    int64_t printerrec = 0;
    std::string DaMaJa;
    std::string DatumReturn;

    // --- Index and search ---
    std::string indsize;
    int64_t zavek1 = 0;
    std::string BranchLabel;
    bool EC = false;
    bool FindRes = false;
    bool gevonden = false;
    int64_t ZL = 0;
    int64_t Zmax = 0;
    int64_t Zrec = 0;
    int64_t Ztel = 0;
    std::string Zzoek;

    // --- Paths and files ---
    std::string path;
    std::string photo;
    std::string photoInt;
    std::string bestandnaam1;
    std::string bestandnaam2;
    std::string isfile; // shared file reference: the path each file step sets and uses at once
    std::string Kalvnew;

    // --- Settings (the fields of the settings line) ---
    int64_t default_ = 0; // "default" in the settings line; the name is a C++ keyword
    int64_t def = 0;
    std::string DefaultNaam;
    std::string DefNaam;
    int64_t werk = 0;
    int64_t WindowCT = 0;
    int64_t WindowCL = 0;
    int64_t WindowPT = 0;
    int64_t WindowPL = 0;
    int64_t lastinf = 0;

    // --- Language texts ---
    int64_t Taal = 0;
    std::array<std::string, 71> PL{};       // phrases 1..68
    std::array<std::string, 29> beschrijf{}; // labels of record kinds 1..28
    bool T1 = false;
    bool T2 = false;

    // --- Media buttons ---
    std::array<std::string, 41> jpgmpg{}; // element 0: number of items as text
    std::array<std::string, 51> wav{};
    std::array<std::string, 41> PhotoButtons{};
    std::array<bool, 42> ButtonBold{};
    std::array<std::string, 41> KalvList{};
    int64_t C3C = 0;
    int64_t newnew = 0;
    std::string foto;
    std::string sfoto;
    std::string ext;
    int64_t L = 0;
    int64_t T = 0;

    // --- Flags ---
    bool Site = false;
    bool SelEnable = true;
    bool DefaultEnable = false;
    bool Update = false;
    bool NewUp = false;
    bool Stat = false;
    bool geluid = false;
    bool Printen = false;

    // --- Version and update information ---
    std::string versie;
    std::string versienr;
    std::string versietotaal;
    std::string Upnr;
    std::string NUpnr;
    std::string Nldatum;
    std::string Npdatum;
    std::string Nversie;
    std::string pdatum;
    int64_t newinf = 0;
    std::string medinf;

    // --- Printing ---
    int64_t afdruk = 0;
    int64_t page = 0;
    PrintPage* Drukker = nullptr; // never set: the member display goes to the screen
    std::string SterString;
    std::string Streep;

    // --- Calendar ---
    std::string dagmaand;
    std::string Julia;
    std::string maanden;
    int64_t jaar = 0;
    int64_t jaar2 = 0;
    int64_t maand = 0;
    int64_t dag = 0; // kept with the date the calendar opens on; read nowhere
    std::string jaarmaand;

    // --- Shared scratch: meaningful only within one chain of calls ---
    int64_t tel = 0;
    std::string gegevens;
    int64_t rec = 0;
    int64_t recres = 0;
    std::string relatie;
    int64_t aantal = 0;
};

} // namespace kalv
