#pragma once
// What the program does with any dataset outside the data classes: rows into the entries
// of a string list with a key as each entry's object (the criteria, look-up and check
// lists all over the program), tests for fields, blob copies, separator-joined text lines,
// a column concatenated, a list reordered by a dataset, the database's objects, filters.
#include "Units/schema/DataClasses.h"

#include <QString>
#include <memory>

class QIODevice;
class TDataSet;
class TDbState;
class TField;
class TStringList;
class TStrings;

// What ToStrings reads and where it puts it.
struct TToStringsParams {
    TDataSet* DataSet = nullptr;
    QString KeyField;              // its value becomes the entry's object; empty: none
    QString ResultField;           // the entry's text
    TStrings* Strings = nullptr;
    bool FromFirst = true;         // else from the current row
    bool ClearStrings = true;      // else the rows are appended to the entries there
    bool CharKey = false;          // the key is a character (its code's low 8 bits), not an integer
    QString SortFieldName;         // its text, padded or cut to 3 characters, goes in front
    QString ResultField2;          // its text is appended after Delimiter
    QString Delimiter = QStringLiteral(" ");
    TExtQueryAsStringsTypes Types; // entries put before the rows

    void Clear() { *this = TToStringsParams(); }
};

class TTDataSet : public TObject {
public:
    // Fills AParams.Strings from the rows (an open dataset); the dataset ends on its last
    // row. A missing field raises; Strings then keeps what it had before the rows.
    static void ToStrings(const TToStringsParams& AParams);
    // A new list filled by ToStrings with the defaults; the caller owns it.
    static std::unique_ptr<TStringList> ToStringList(TDataSet* ADataSet, const QString& AKeyField,
                                                     const QString& AResultField, bool AFromFirst);
    static bool CheckIfFieldExists(const QString& AFieldName, const TDataSet* ADataSet);
    static bool CheckIfFieldDefExists(const QString& AFieldName, const TDataSet& ADataSet);
    // Whether the database table has the column (answers are cached for the process).
    static bool CheckIfFieldExistsSQL(const QString& AFieldName, const QString& ATableName);
    // Whether the database has an object of that name and kind, asked on AState.
    static bool SQLObjectExists(const QString& AObjectName, TSQLObjectType AObjectType, TDbState* AState);
    // From the current row to the end: a header line of the names of the written columns
    // (numbers, texts, dates, Booleans; no memos or blobs), then one line per row, joined
    // by ASeparator, neither quoted nor escaped. Nothing on a closed dataset or at its end.
    static void ToCSVFieldStrings(TDataSet& ADataSet, TStrings& AStrings, const QString& ASeparator);
    // ToCSVFieldStrings with "|" saved whole to AFileName.
    static void ToFileAsCsvStrings(TDataSet& ADataSet, const QString& AFileName);
    // The texts of AFieldName of every row, from the first, joined with nothing between;
    // empty for a closed dataset.
    static QString ToString(TDataSet& ADataset, const QString& AFieldName);
    // For every row of ADataset: the integer of FKFieldName located in AHelper by
    // HelperPKFieldName, and the text of HelperResultFieldName of the row found, joined
    // with nothing between.
    static QString ToStringByHelper(TDataSet& ADataset, TDataSet& AHelper, const QString& FKFieldName,
                                    const QString& HelperPKFieldName, const QString& HelperResultFieldName);
    // Moves the entries whose objects are the dataset's APointerFieldName values to the
    // front, in the dataset's order; the others follow in their previous order.
    static void SortByDataset(TDataSet& ADataSet, TStrings& AStrings, const QString& APointerFieldName);
    static void FilterSetAndEnable(TDataSet& ADataSet, const QString& AFilter, bool ALocateFirstRow);
    // Both must be blob fields (EInvalidCast otherwise).
    static bool CopyBlob(TField& AFromField, TField& AToField);
    // The field's text as UTF-16 (no byte-order mark) into the stream at its position; the
    // stream is then rewound. False without field or stream.
    static bool LoadFromBlob(TField* AField, QIODevice* Stream);
    // The whole stream read as UTF-16 text into the field. False without stream or field.
    static bool SaveToBlob(QIODevice* Stream, TField* AField);
};
