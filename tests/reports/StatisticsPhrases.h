#pragma once

#include "startup/Module1.h"

namespace kalv::test
{

// The phrases the statistics rows are made of, in English.
inline void setStatisticsPhrases(Module1& m)
{
    m.PL[23] = " x pictures";
    m.PL[24] = " x gravestones";
    m.PL[25] = " x videos";
    m.PL[26] = " x sounds";
    m.PL[27] = " records in all";
    m.PL[28] = " x members";
    m.PL[29] = " x women";
    m.PL[30] = " x men";
    m.PL[31] = " x others";
    m.PL[57] = "Documents";
}

} // namespace kalv::test
