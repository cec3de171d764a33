#pragma once

class QObject;

// Qt widgets carry no Tag of their own: the forms' tags live in a dynamic
// property, where the skin and the focus highlighter read them.
//
//     setTag(gauge, kSkipTag); // keeps its own drawing under the skin
constexpr int kSkipTag = 99;

void setTag(QObject *object, int tag);
// 0 when no tag was set.
int tagOf(const QObject *object);
