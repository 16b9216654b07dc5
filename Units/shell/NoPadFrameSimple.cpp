#include "Units/shell/NoPadFrameSimple.h"

#include <QGridLayout>
#include <QMouseEvent>
#include <QToolButton>

namespace {

struct TKeyDef {
    const char* Name;
    const char* Caption;
    int Key;
};

// Row by row, as the keys stand on the pad.
constexpr TKeyDef Keys[4][3] = {
    {{"sb7", "7", KeypadKey::Numpad0 + 7}, {"sb8", "8", KeypadKey::Numpad0 + 8}, {"sb9", "9", KeypadKey::Numpad0 + 9}},
    {{"sb4", "4", KeypadKey::Numpad0 + 4}, {"sb5", "5", KeypadKey::Numpad0 + 5}, {"sb6", "6", KeypadKey::Numpad0 + 6}},
    {{"sb1", "1", KeypadKey::Numpad0 + 1}, {"sb2", "2", KeypadKey::Numpad0 + 2}, {"sb3", "3", KeypadKey::Numpad0 + 3}},
    {{"sbClear", "Clear", KeypadKey::Clear}, {"sb0", "0", KeypadKey::Numpad0}, {"sbBack", "Back", KeypadKey::Back}},
};

const char* const TagProperty = "Tag";

}   // namespace

TFrameNoPadDyn::TFrameNoPadDyn(QWidget* AParent) : QFrame(AParent)
{
    setObjectName(QStringLiteral("FrameNoPadDyn"));
    resize(DefaultWidth, DefaultHeight);
    setFocusPolicy(Qt::TabFocus);
    QFont small = font();
    small.setPointSize(8);
    setFont(small);
    FPad = new QGridLayout(this);
    FPad->setObjectName(QStringLiteral("gpPad"));
    FPad->setContentsMargins(3, 3, 3, 3);
    for (int row = 0; row < 4; ++row) {
        FPad->setRowStretch(row, 25);
        for (int column = 0; column < 3; ++column) {
            const TKeyDef& def = Keys[row][column];
            auto* key = new QToolButton(this);
            key->setObjectName(QLatin1String(def.Name));
            key->setText(QLatin1String(def.Caption));
            key->setProperty(TagProperty, def.Key);
            key->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
            key->setFocusPolicy(Qt::NoFocus);
            connect(key, &QToolButton::clicked, this, [this, code = def.Key] { KeyClick(code); });
            FPad->addWidget(key, row, column);
        }
    }
    FPad->setColumnStretch(0, 33);
    FPad->setColumnStretch(1, 33);
    FPad->setColumnStretch(2, 34);
}

QToolButton* TFrameNoPadDyn::Key(const QString& ACaption) const
{
    for (QToolButton* key : findChildren<QToolButton*>())
        if (key->text() == ACaption)
            return key;
    return nullptr;
}

void TFrameNoPadDyn::KeyClick(int AKey)
{
    if (AKey == KeypadKey::Back)
        FBuffer.chop(1);
    else if (AKey == KeypadKey::Clear)
        FBuffer.clear();
    else if (AKey >= KeypadKey::Numpad0 && AKey <= KeypadKey::Numpad0 + 9)
        FBuffer += QChar(u'0' + (AKey - KeypadKey::Numpad0));
    if (OnKeyDown)
        OnKeyDown(this, AKey, Qt::NoModifier);
}

void TFrameNoPadDyn::mousePressEvent(QMouseEvent* AEvent)
{
    QFrame::mousePressEvent(AEvent);
    if (AEvent->button() == Qt::LeftButton)
        KeyClick(KeypadKey::None);
}
