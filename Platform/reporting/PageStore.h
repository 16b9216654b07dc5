#pragma once
// Where a report run keeps its pages. The page being built stays in memory, and so do the
// finished pages a kept-together group may still take back; finished pages beyond the
// memory limit (ppPageMemoryLimit) move to a temporary file, from which the devices and the
// preview read them back one at a time. So a month's report for a chain takes the memory of
// a few pages, not of all of them. A first pass whose pages a second will make again needs
// only their count and keeps none of their contents.
#include "Platform/reporting/Page.h"

#include <QHash>
#include <QTemporaryFile>
#include <map>
#include <memory>
#include <vector>

class TppPageStore {
public:
    enum class TMode {
        smKeep,   // finished pages are kept (in memory or in the file)
        smCount   // finished pages are dropped; only their count and numbers stay
    };
    explicit TppPageStore(TMode mode = TMode::smKeep);
    ~TppPageStore();
    TppPageStore(const TppPageStore&) = delete;
    TppPageStore& operator=(const TppPageStore&) = delete;

    size_t Count() const { return FMeta.size(); }
    // Adds a page; it is open (Last) until it is sealed.
    void Add(TppPage page);
    TppPage& Last();
    // Takes the run back to count pages with itemsOnLast primitives on the last of them;
    // that page must not be sealed.
    void Truncate(size_t count, size_t itemsOnLast);
    // The pages before index are finished: they may leave memory. Raises EReportError when
    // the temporary file cannot be written.
    void Seal(size_t index);
    size_t Sealed() const { return FSealed; }
    // The run is done: every page is sealed, and a run long enough to use the file moves
    // the rest of its pages there too, leaving the memory to the devices.
    void Finish();
    int PageNo(size_t index) const { return FMeta.at(index).PageNo; }
    // Also finishes the page's texts that show the page count.
    void SetPageCount(size_t index, int count);
    bool Keeps() const { return FMode == TMode::smKeep; }
    // Drops the finished pages and counts from now on (the run's pages will be made again).
    void StopKeeping();
    // A page as it was added, with its page count; raises EReportError when the temporary
    // file cannot be read and std::out_of_range for a page that is not there (or, when
    // counting, no longer there).
    std::shared_ptr<const TppPage> Page(size_t index) const;
    // The same page, kept for the life of the store.
    const TppPage& Kept(size_t index) const;
    // Whether pages went to the temporary file.
    bool Spilled() const { return FFile != nullptr; }

private:
    struct TMeta {
        double Width = 0, Height = 0;
        int AbsolutePageNo = 0, PageNo = 0, PageCount = 0;
        QRectF PrintArea;
        double BodyBottom = 0;
        qint64 Offset = -1;   // in the file; -1 while in memory
        qint64 Size = 0;
    };
    struct TImageRef {
        qint64 Offset = 0, Size = 0;
    };
    void Spill();
    QByteArray Encode(const TppPage& page);
    TppPage Decode(const QByteArray& data, const TMeta& meta) const;
    qint64 Write(const QByteArray& data);
    QByteArray Read(qint64 offset, qint64 size) const;
    quint32 FontIndex(const TppFont& font);
    quint32 SourceIndex(const TppComponent* source);
    quint32 ImageIndex(const QImage& image);
    QImage LoadImage(quint32 index) const;

    TMode FMode;
    std::vector<TMeta> FMeta;
    std::vector<std::shared_ptr<TppPage>> FPages;   // null once in the file or dropped
    size_t FSealed = 0;
    size_t FHeldItems = 0;   // primitives of sealed pages still in memory
    std::unique_ptr<QTemporaryFile> FFile;
    qint64 FFileEnd = 0;   // the bytes written to FFile
    // What the file's pages refer to, written or kept once.
    std::vector<TppFont> FFonts;
    quint32 FLastFont = 0;
    std::vector<const TppComponent*> FSources;
    QHash<const TppComponent*, quint32> FSourceIndex;
    std::vector<TImageRef> FImages;
    QHash<qint64, quint32> FImageIndex;   // by QImage::cacheKey
    mutable std::map<size_t, std::shared_ptr<const TppPage>> FKept;
};
