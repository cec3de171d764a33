#pragma once

#include <exception>
#include <functional>

// The one handler of the exceptions no code catches: the application's event
// delivery (MeruApplication) hands them here, and the program installs its
// own (InstalaTratamentoExcecao). It needs no widgets, so the layers below
// the screens install it too.
class UncaughtExceptionHandler
{
public:
    using Handler = std::function<void(const std::exception &)>;

    // An empty handler shows the message in a plain error box.
    static void install(Handler handler);
    static bool installed();

    // The installed handler, or the plain error box, for error.
    static void handle(const std::exception &error);
};
