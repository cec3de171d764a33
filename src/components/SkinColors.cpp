/*
 * Holds the skin's colour table and sets one entry from its name string: a constant table pairs
 * each name with a pointer to the matching member, and change walks it in order. shared hands out
 * the single table, and SkinFrames::frame turns four BGR values into a frame set.
 */
#include "components/SkinColors.h"

#include <utility>

namespace {

using Member = QColor SkinColors::*;

// The names in the order a name is looked up.
const std::pair<const char *, Member> kNamed[] = {
    {"clEditBorder", &SkinColors::clEditBorder},
    {"clBtnFaceShadow", &SkinColors::clBtnFaceShadow},
    {"clBtnFaceLight", &SkinColors::clBtnFaceLight},
    {"clBtnBorder", &SkinColors::clBtnBorder},
    {"clBtnGrayText", &SkinColors::clBtnGrayText},
    {"clBtnFaceSilver", &SkinColors::clBtnFaceSilver},
    {"clCheckBorder", &SkinColors::clCheckBorder},
    {"clCheckMark", &SkinColors::clCheckMark},
    {"clCheckMarkGrayed", &SkinColors::clCheckMarkGrayed},
    {"clGroupBoxBorder", &SkinColors::clGroupBoxBorder},
    {"clGroupBoxTitle", &SkinColors::clGroupBoxTitle},
    {"clProgressBorder", &SkinColors::clProgressBorder},
    {"clProgressBackground", &SkinColors::clProgressBackground},
    {"clProgressBar", &SkinColors::clProgressBar},
    {"clArrowBtnBorder", &SkinColors::clArrowBtnBorder},
    {"clArrowBtnBorderShadow", &SkinColors::clArrowBtnBorderShadow},
    {"clArrowBtnBorderDisable", &SkinColors::clArrowBtnBorderDisable},
    {"clArrowBtnFace", &SkinColors::clArrowBtnFace},
    {"clArrowBtnFaceLight", &SkinColors::clArrowBtnFaceLight},
    {"clArrowBtnFaceShadow", &SkinColors::clArrowBtnFaceShadow},
    {"clArrowBtnFaceDisable", &SkinColors::clArrowBtnFaceDisable},
    {"clArrow", &SkinColors::clArrow},
    {"clArrowDisable", &SkinColors::clArrowDisable},
    {"clPageControlBorder", &SkinColors::clPageControlBorder},
    {"clPageControlFace", &SkinColors::clPageControlFace},
    {"clPageControlTabBorder", &SkinColors::clPageControlTabBorder},
    {"clStatusBarBorder", &SkinColors::clStatusBarBorder},
    {"clGridHeaderFace", &SkinColors::clGridHeaderFace},
    {"clGridHeaderBorder", &SkinColors::clGridHeaderBorder},
    {"clGridHeaderSelected", &SkinColors::clGridHeaderSelected},
};

} // namespace

bool SkinColors::change(const QString &id, TColor color)
{
    // A linear search; the comparison is case-sensitive and the first match wins, so
    // clGridSortArrow, absent from the table, can't be reached by name.
    for (const auto &[name, member] : kNamed) {
        if (id == QLatin1String(name)) {
            // Writes through the member pointer, converting the BGR TColor.
            this->*member = ColorFromBGR(color);
            return true;
        }
    }
    return false;
}

SkinColors &SkinColors::shared()
{
    // Built on the first call; C++ runs that first initialisation once even with concurrent
    // callers.
    static SkinColors colors;
    return colors;
}

FrameColors SkinFrames::frame(TColor c0, TColor c1, TColor c2, TColor c3)
{
    // Each value goes through ColorFromBGR, as the frame sets' literals are BGR.
    return {ColorFromBGR(c0), ColorFromBGR(c1), ColorFromBGR(c2), ColorFromBGR(c3)};
}
