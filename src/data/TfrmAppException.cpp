#include "data/TfrmAppException.h"

TfrmAppException *frmAppException = nullptr;

void TfrmAppException::AppException(const std::exception &)
{
}

void InstalaTratamentoExcecao()
{
    if (!frmAppException)
        frmAppException = new TfrmAppException;
}
