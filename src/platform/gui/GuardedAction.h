#pragma once

#include <functional>
#include <type_traits>
#include <utility>

#include <QObject>

#include "platform/gui/MeruApplication.h"

// What the user starts (a button, a menu entry, a key, a timer) runs guarded:
// Qt lets no exception leave a slot, so what the action throws goes to the
// application's exception handler right there, the emitter of the signal sees
// a normal return, and the screen stays usable for the next try. The screens
// connect every action so; MeruApplication::notify is only the last resort.
//
//     connectGuarded(btnOK, &QPushButton::clicked, this, &TFRelacionar::btnOKClick);
//     connectGuarded(btnAbrir, &QToolButton::clicked, this, [this] { btnAbrirClick(); });
//     QTimer::singleShot(0, this, guarded([this] { refresh(); }));
//     runGuarded([this] { close(); });   // an action a key handler runs

// Runs the action now; what it throws goes to the handler. True when it ran to its end.
template <typename Action>
bool runGuarded(Action &&action)
{
    return MeruApplication::deliverGuarded([&] {
        std::invoke(action);
        return true;
    });
}

// The action as a slot that runs guarded. It takes as many of the signal's
// arguments as the action does, the way Qt connects a plain slot: Qt offers
// them all first, then one fewer at a time until the action takes them.
template <typename Action>
auto guarded(Action action)
{
    return [action = std::move(action)]<typename... Args>(
               Args &&...args) mutable -> std::enable_if_t<std::is_invocable_v<Action &, Args...>> {
        runGuarded([&] { std::invoke(action, std::forward<Args>(args)...); });
    };
}

// A signal connected to a member function of the receiver, or to a lambda or
// another callable for which the receiver is the context: the connection ends
// when the receiver goes.
template <typename Sender, typename Signal, typename Receiver, typename Slot>
QMetaObject::Connection connectGuarded(const Sender *sender, Signal signal, Receiver *receiver, Slot slot)
{
    if constexpr (std::is_member_function_pointer_v<Slot>)
        return QObject::connect(sender, signal, receiver, guarded(std::bind_front(slot, receiver)));
    else
        return QObject::connect(sender, signal, receiver, guarded(std::move(slot)));
}
