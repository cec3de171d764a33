#pragma once

#include <array>

#include <QColor>
#include <QString>

#include "components/ColorFromBGR.h"

// Four colours of a two-ring frame: c0 top and left of the outer ring, c1 top
// and left of the inner ring, c2 bottom and right of the outer ring, c3
// bottom and right of the inner ring.
using FrameColors = std::array<QColor, 4>;

// The skin's colours, read by every painter at the moment it draws. The 30
// named ones can be changed by name (exactly as written, letter case included):
//
//     SkinColors::shared().change(QStringLiteral("clArrow"), 0x0000FF); // red arrows
struct SkinColors
{
    QColor clEditBorder = ColorFromBGR(0xC39D75);
    QColor clBtnFaceShadow = ColorFromBGR(0xDBE3E3);
    QColor clBtnFaceLight = ColorFromBGR(0xEEF4F4);
    QColor clBtnBorder = ColorFromBGR(0x743C00);
    QColor clBtnGrayText = ColorFromBGR(0x92A1A1);
    QColor clBtnFaceSilver = ColorFromBGR(0xDFCCCD);
    QColor clCheckBorder = ColorFromBGR(0x80511C);
    QColor clCheckMark = ColorFromBGR(0x21A121);
    QColor clCheckMarkGrayed = ColorFromBGR(0x72C173);
    QColor clGroupBoxBorder = ColorFromBGR(0x99A8AC);
    QColor clGroupBoxTitle = ColorFromBGR(0xA64D28);
    QColor clProgressBorder = ColorFromBGR(0x686868);
    QColor clProgressBackground = ColorFromBGR(0xFFFFFF);
    QColor clProgressBar = ColorFromBGR(0x0BAB16);
    QColor clArrowBtnBorder = ColorFromBGR(0xE7B9A5);
    QColor clArrowBtnBorderShadow = ColorFromBGR(0xD99285);
    QColor clArrowBtnBorderDisable = ColorFromBGR(0xDBE5E5);
    QColor clArrowBtnFace = ColorFromBGR(0xFBD3C1);
    QColor clArrowBtnFaceLight = ColorFromBGR(0xFEEAD2);
    QColor clArrowBtnFaceShadow = ColorFromBGR(0xF2AC93);
    QColor clArrowBtnFaceDisable = ColorFromBGR(0xE6EDED);
    QColor clArrow = ColorFromBGR(0x85644D);
    QColor clArrowDisable = ColorFromBGR(0xC2C9C9);
    QColor clPageControlBorder = ColorFromBGR(0x9C9B91);
    QColor clPageControlFace = ColorFromBGR(0xF6F7F8);
    QColor clPageControlTabBorder = ColorFromBGR(0xB4A791);
    QColor clStatusBarBorder = ColorFromBGR(0x859395);
    QColor clGridHeaderFace = ColorFromBGR(0xD9E5E7);
    QColor clGridHeaderBorder = ColorFromBGR(0xA7B1B3);
    QColor clGridHeaderSelected = ColorFromBGR(0x0097E5);
    // Has no name and keeps its value.
    QColor clGridSortArrow = ColorFromBGR(0xC9A164);

    // Gives the colour named id the value color; false, and nothing changed,
    // when no colour has exactly that name.
    bool change(const QString &id, TColor color);

    // The one table the skin paints with.
    static SkinColors &shared();
};

// The frame sets of the skin.
namespace SkinFrames {
FrameColors frame(TColor c0, TColor c1, TColor c2, TColor c3);

inline const FrameColors FrameFocused = frame(0xF6D4BC, 0xF6D4BC, 0xEE8269, 0xEBBB9D);
inline const FrameColors FrameHot = frame(0x95DDFE, 0x89D8FD, 0x0097E5, 0x3BB7F9);
inline const FrameColors FrameTab = frame(0xFFFFFF, 0xEAF5F5, 0xC4D0D5, 0xD6DFE2);
inline const FrameColors FrameButton = frame(0xFFFFFF, 0xEAF5F5, 0xD6E1E4, 0xE8F0F0);
inline const FrameColors FrameSunken = frame(0xD6DFE2, 0xEAF0F0, 0xEAF5F5, 0xEAF5F5);
inline const FrameColors FrameArrowBtn = frame(0xFCD8C9, 0xFCD8C9, 0xFBCDB2, 0xFBD1B6);
inline const FrameColors FrameArrowBtnHot = frame(0xFEF0DD, 0xFDEDDC, 0xFCE2C2, 0xFEE8C4);
inline const FrameColors FrameArrowBtnPressed = frame(0xF0A47C, 0xF4A683, 0xEEB2A2, 0xEEA797);
inline const FrameColors FrameArrowBtnDisable = frame(0xECF1F1, 0xEAF0F0, 0xE3EBEB, 0xE4ECEC);
} // namespace SkinFrames
