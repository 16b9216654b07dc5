#include "Units/reportframework/ReportHotelCriteria.h"

#include "Units/login/LoginSMX.h"
#include "Units/reportframework/ReportCriteriaPanels.h"
#include "Units/shell/HotelCheckListBox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

void THotelCriteria::Into(QWidget*& APanel, TsHotelCheckListBox*& AList, QPushButton*& AAll, QPushButton*& ANone) const
{
    APanel = HotelPanel;
    AList = rcblHotel;
    AAll = btnHotelsAll;
    ANone = btnHotelsNone;
}

THotelCriteria AddHotelCriteria(QWidget* AOwner, QVBoxLayout* ALayout, std::function<void()> AAfterTick)
{
    THotelCriteria c;
    c.HotelPanel = new QWidget(AOwner);
    c.HotelPanel->setObjectName(QStringLiteral("HotelPanel"));
    auto* hotels = new QVBoxLayout(c.HotelPanel);
    auto* head = new QHBoxLayout;
    head->addWidget(new QLabel(QObject::tr("Hotel"), c.HotelPanel));
    hotels->addLayout(head);
    c.btnHotelsAll = AddCriteriaButton(c.HotelPanel, head, "btnHotelsAll", QObject::tr("All"));
    c.btnHotelsNone = AddCriteriaButton(c.HotelPanel, head, "btnHotelsNone", QObject::tr("None"));
    c.rcblHotel = new TsHotelCheckListBox(c.HotelPanel);
    c.rcblHotel->setObjectName(QStringLiteral("rcblHotel"));
    hotels->addWidget(c.rcblHotel);
    ALayout->addWidget(c.HotelPanel);
    for (QPushButton* button : {c.btnHotelsAll, c.btnHotelsNone})
        QObject::connect(button, &QPushButton::clicked, c.rcblHotel, [list = c.rcblHotel, all = button == c.btnHotelsAll, AAfterTick] {
            TickAllOrLoginHotel(*list, all);
            if (AAfterTick)
                AAfterTick();
        });
    return c;
}

void TickAllOrLoginHotel(TCheckListBox& AList, bool AAll)
{
    const int own = GetLoginSMX().SignedIn() ? GetLoginSMX().HotelNumber() : -1;
    for (int i = 0; i < AList.Count(); ++i)
        AList.SetChecked(i, AAll || AList.Objects(i) == own);
}

int SingleCheckedHotel(const TCheckListBox& AList, int ANone)
{
    int found = ANone, checked = 0;
    for (int i = 0; i < AList.Count(); ++i)
        if (AList.Checked(i)) {
            ++checked;
            found = AList.Objects(i);
        }
    return checked == 1 ? found : ANone;
}

void TickHotels(TCheckListBox& AList, const QString& AHotelNumberCSV)
{
    if (AHotelNumberCSV.trimmed().isEmpty())
        return;
    QSet<int> wanted;
    for (const QString& n : AHotelNumberCSV.split(QLatin1Char(','), Qt::SkipEmptyParts))
        wanted << n.trimmed().toInt();
    for (int i = 0; i < AList.Count(); ++i)
        AList.SetChecked(i, wanted.contains(AList.Objects(i)));
}
