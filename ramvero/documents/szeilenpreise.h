#pragma once

#include <array>

class CArchive;

// The base prices per m² HNF of the cost form's use rows A to D (indexed and converted into the
// document's currency), which close a cost-estimate file as four binary doubles.
struct SZeilenPreise {
    void Write(CArchive &archive) const;
    void Read(CArchive &archive);

    std::array<double, 4> m_dPreis{};
};
