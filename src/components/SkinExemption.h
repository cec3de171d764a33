#pragma once

class QObject;

// Our stand-ins for controls the screens were designed with from another
// component set (the coloured tabs of the relating dialog, the side group
// bar) draw themselves: the skin never drew those controls. Marking one keeps
// the skin off the control itself; the ordinary controls placed inside it are
// skinned as anywhere else.
//
//     exemptFromSkin(groupBar);
void exemptFromSkin(QObject *control);
bool isExemptFromSkin(const QObject *control);
