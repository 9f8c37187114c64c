#pragma once

#include <array>
#include <string>

namespace kalv::cipher {

// The tool's own identity: the sender of every file it encodes and part of every key.
inline const std::string kIdentity = "Ivm qihdax vb mdabp Enzod";

// The recipient choice, AMember(1..12); entry 3 (Ambr) is the identity. A chosen recipient enters the key,
// so these texts must never change between versions.
inline const std::array<std::string, 12> kNameList = {
    "Orla Vennekamp",
    "Tjeerd Haverkamp-Ostendorp",
    kIdentity,
    "Marit Zwanenburg",
    "Ilse en Bram Kalvoran",
    "Jorrit Wezelman",
    "Famke Roelofsz-van Dijkhuizen", // the one name of 29 characters: the recipient field keeps 28
    "Nolan Steenbergen",
    "Wieske Ambachtsheer",
    "Sjoerd Lammerts",
    "Hidde Brouwenstijn",
    "Lotte Vermeulen-Kalvoran",
};

} // namespace kalv::cipher
