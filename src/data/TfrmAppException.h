#pragma once

#include <exception>

// The application-wide handler of the exceptions no code catches.
class TfrmAppException
{
public:
    void AppException(const std::exception &error);
};

// The instance bound to the application's exception event.
extern TfrmAppException *frmAppException;

// Creates the handler when there is none and binds it to the application's exception event.
void InstalaTratamentoExcecao();
