#include "Units/productcore/ProductSegmentsXTabFX.h"

namespace {

const QString SegmentNumber = QStringLiteral("SegmentNumber");

}   // namespace

void TProductSegmentsXTabFX::SelectForConditionReport()
{
    SelectCodeTexts(QStringLiteral("TProductSegmentsXTabFX"), QStringLiteral("ProductSegmentsXTab"), SegmentNumber,
                    QStringLiteral("Segments"));
}

std::unique_ptr<TProductSegmentsXTabFX> TProductSegmentsXTabFX::SharedProduct(int AProductNumber)
{
    return ProductLinks<TProductSegmentsXTabFX>(AProductNumber);
}

bool TProductSegmentsXTabFX::Exists(TDbState* AState, int AProductNumber, int ASegmentNumber)
{
    return PairExists(AState, AProductNumber, SegmentNumber, ASegmentNumber);
}

void TProductSegmentsXTabFX::Add(TDbState* AState, int AProductNumber, int ASegmentNumber)
{
    if (Exists(AState, AProductNumber, ASegmentNumber))
        return;
    TProductSegmentsXTabFX fx(nullptr, AState);
    fx.Insert();
    fx.Properties->SetProductNumber(AProductNumber);
    fx.Properties->SetSegmentNumber(ASegmentNumber);
    fx.ExecSQL(false, true);
}

void TProductSegmentsXTabFX::Remove(TDbState* AState, int AProductNumber, int ASegmentNumber)
{
    TProductSegmentsXTabFX fx(nullptr, AState);
    fx.Properties->SetProductNumber(AProductNumber);
    fx.Properties->SetSegmentNumber(ASegmentNumber);
    fx.Delete();
    fx.ExecSQL(false, true);
}

int TProductSegmentsXTabFX::Get(int AProductNumber)
{
    return FirstLink(AProductNumber, SegmentNumber);
}
