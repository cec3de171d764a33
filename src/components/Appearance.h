#pragma once

#include "components/ColorFromBGR.h"

// The colours the screens paint with, in one place and in the forms' own
// notation ($BBGGRR, blue in the high byte; turn them into QColor with
// ColorFromBGR). Screens apply them through palettes and their own painting,
// never through style sheets, so that the skin stays the only thing that
// styles widgets; the widgets painted with these colours carry the skip tag.
//
//     band->setBeginColor(Appearance::titleBandBegin);
//     palette.setColor(QPalette::WindowText, ColorFromBGR(Appearance::titleCaption));
struct Appearance
{
    static constexpr TColor clGray = 0x808080;
    static constexpr TColor clYellow = 0x00FFFF;

    // Title bands: a gradient panel with a bold caption in money green.
    static constexpr TColor titleBandBegin = 0x808040;
    static constexpr TColor titleBandEnd = 0xA7A653;
    static constexpr TColor titleCaption = Colors::clMoneyGreen;

    // Grid titles: white text on a gradient from the light to the dark band
    // colour; the row indicator column in the fixed colour.
    static constexpr TColor gridTitleTop = 0xA7A653;
    static constexpr TColor gridTitleBottom = 0x808040;
    static constexpr TColor gridTitleText = Colors::clWhite;
    static constexpr TColor gridFixed = Colors::clBtnFace;

    // The code picker: its status strip and its rows.
    static constexpr TColor pickerStatusStrip = 0x808040;
    static constexpr TColor pickerStatusText = clYellow;
    static constexpr TColor pickerOddRow = 0xC5DADA;
    static constexpr TColor pickerEvenRow = 0xF7F9F9;
    static constexpr TColor pickerTitleRow = 0xB5B56A;
    static constexpr TColor pickerSelectedRow = 0x6CB6FF;

    // The entity lookup and the fund-source search: rows and selection.
    static constexpr TColor lookupOddRow = 0xE6EFEF;
    static constexpr TColor lookupEvenRow = 0xEFF7F7;
    static constexpr TColor lookupSelectedRow = 0x9CDEF7;
    static constexpr TColor lookupFixed = 0x736233;
    // A fund source that is not valid for the exercise: white on red.
    static constexpr TColor lookupInvalidRow = 0x0000FF;
    static constexpr TColor lookupInvalidText = Colors::clWhite;

    // The code relating and fund-source relating grids.
    static constexpr TColor relatingOddRow = 0xCEDFDF;
    static constexpr TColor relatingEvenRow = 0xF7F9F9;
    static constexpr TColor relatingMissingCode = 0x8080FF;
    static constexpr TColor relatingSelectedRow = 0x64B1FF;
    // The code relating dialog: its grid titles (white on teal), its title
    // caption, and its coloured tabs, the current and the next exercise.
    static constexpr TColor relatingTitleTop = 0xB3B364;
    static constexpr TColor relatingTitleBottom = Colors::clTeal;
    static constexpr TColor relatingCaption = Colors::clWhite;
    static constexpr TColor relatingCurrentYearTab = 0xFFE7B3;
    static constexpr TColor relatingNextYearTab = 0xC1FFC1;

    // Generation screens: the gauge band, the gauges and the status label.
    static constexpr TColor gaugeBand = Colors::clTeal;
    static constexpr TColor gaugeBar = Colors::clTeal;
    static constexpr TColor gaugeText = Colors::clBlack;
    static constexpr TColor generationStatusText = clGray;

    // The annual screen: the entity's name and the note on consolidated data.
    static constexpr TColor entityName = Colors::clNavy;
    static constexpr TColor consolidatedNote = 0xFF0000; // clBlue

    // The error list's title strip.
    static constexpr TColor errorListTitleBegin = Colors::clTeal;
    static constexpr TColor errorListTitleEnd = 0xB3B364;
    static constexpr TColor errorListTitleText = Colors::clWhite;

    // The wait window.
    static constexpr TColor waitWindow = Colors::clMoneyGreen;

    // The main window's side bar: its groups, their headers and buttons.
    static constexpr TColor sideBar = 0x7F7F00;
    static constexpr TColor sideBarBottom = 0x807F00;
    static constexpr TColor sideGroupHeader = 0x7F7F00;
    static constexpr TColor sideText = Colors::clWhite;
    static constexpr TColor sideButtonHover = 0x9F9F00;
};
