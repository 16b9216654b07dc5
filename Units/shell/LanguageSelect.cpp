#include "Units/shell/LanguageSelect.h"

#include "Platform/widgets/MessageDialog.h"
#include "Units/gui/LanguageUnit.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {
constexpr int LanguageDanish = 6;
constexpr int ComboWidth = 170;
constexpr int ClientWidth = 348, ClientHeight = 167;
}   // namespace

TFormLanguageSelect::TFormLanguageSelect(QWidget* AParent)
    : QDialog(AParent), FLanguages(new QComboBox(this)), FModalResult(mrCancel)
{
    setObjectName(QStringLiteral("FormLanguageSelect"));
    setWindowTitle(tr("Please select language"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    resize(ClientWidth, ClientHeight);
    auto* group = new QGroupBox(tr("Language Selection"), this);
    auto* text = new QLabel(
        tr("Velkado is now available in more languages. Please select your preferred language in the box below."),
        group);
    text->setObjectName(QStringLiteral("lbText"));
    text->setWordWrap(true);
    FLanguages->setObjectName(QStringLiteral("cbLanguageSelect"));
    FLanguages->setEditable(true);
    FLanguages->setInsertPolicy(QComboBox::NoInsert);
    FLanguages->setFixedWidth(ComboWidth);
    FLanguages->addItem(tr("English"), LanguageEnglish);
    FLanguages->addItem(tr("Danish"), LanguageDanish);
    FLanguages->setCurrentIndex(0);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(tr("Preferred Language:"), group));
    row->addWidget(FLanguages);
    row->addStretch();
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(text);
    groupLayout->addLayout(row);

    auto* cancel = new QPushButton(tr("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("btCancel"));
    auto* ok = new QPushButton(tr("&OK"), this);
    ok->setObjectName(QStringLiteral("btOK"));
    ok->setDefault(true);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ok, &QPushButton::clicked, this, &TFormLanguageSelect::OkClick);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(ok);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);
    // The word-wrapped text keeps every line it needs at the window's width.
    const int width = std::max(ClientWidth, layout->minimumSize().width());
    resize(width, std::max(ClientHeight, layout->totalHeightForWidth(width)));
}

void TFormLanguageSelect::OkClick()
{
    // Text typed into the box matches no item: the window stays open.
    const int index = FLanguages->findText(FLanguages->currentText(), Qt::MatchExactly);
    if (index < 0)
        return;
    FModalResult = FLanguages->itemData(index).toInt();
    accept();
}

int TFormLanguageSelect::Choose(QWidget* AParent)
{
    TFormLanguageSelect form(AParent);
    form.exec();
    return form.ModalResult();
}
