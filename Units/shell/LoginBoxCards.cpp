// TLoginFrame: the project list and the login card.
#include "Units/shell/LoginBox.h"

#include <QComboBox>

void TLoginFrame::SetupProjects()
{
    FSelectedProjectNumber = -1;
    FSelectedProjectColor = -1;
}

int TLoginFrame::SelectedProjectNumberPK() const
{
    return 0;
}

TColor TLoginFrame::SelectedProjectColor() const
{
    return 0;
}

void TLoginFrame::CardRead(const QString&)
{
}
