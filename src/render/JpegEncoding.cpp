#include "JpegEncoding.h"

#include "AutomationError.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace calvenne::render {

namespace {

// libjpeg's own error handler ends the process; ours jumps back out of the
// compressor with its message instead.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf escape;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void leaveCompressor(j_common_ptr info)
{
    auto *errors = reinterpret_cast<ErrorManager *>(info->err);
    (*info->err->format_message)(info, errors->message);
    std::longjmp(errors->escape, 1);
}

// The 32-bit formats whose bytes libjpeg-turbo can read in place.
#ifdef JCS_EXTENSIONS
constexpr J_COLOR_SPACE kRgb32Space =
    QSysInfo::ByteOrder == QSysInfo::LittleEndian ? JCS_EXT_BGRX : JCS_EXT_XRGB;
constexpr bool kReadsRgb32 = true;
#else
constexpr J_COLOR_SPACE kRgb32Space = JCS_RGB;
constexpr bool kReadsRgb32 = false;
#endif

QImage compressible(const QImage &image)
{
    if (kReadsRgb32 && image.format() == QImage::Format_RGB32)
        return image;
    if (kReadsRgb32)
        return image.convertToFormat(QImage::Format_RGB32);
    return image.convertToFormat(QImage::Format_RGB888);
}

// The compressor's output, malloc'ed by libjpeg.
struct Compressed {
    unsigned char *bytes = nullptr;
    unsigned long size = 0;
    ~Compressed() { std::free(bytes); }
};

// Runs the compressor over `pixels` into `output`; false with `errors.message`
// if it failed. Only plain data lives in this function's frame, so jumping
// back to its setjmp leaves nothing half-made; `output` belongs to the caller.
bool compress(const QImage &pixels, int quality, Compressed &output, ErrorManager &errors)
{
    jpeg_compress_struct info{};
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = leaveCompressor;
    if (setjmp(errors.escape)) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &output.bytes, &output.size);
    const bool rgb = pixels.format() == QImage::Format_RGB888;
    info.image_width = JDIMENSION(pixels.width());
    info.image_height = JDIMENSION(pixels.height());
    info.input_components = rgb ? 3 : 4;
    info.in_color_space = rgb ? JCS_RGB : kRgb32Space;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    info.density_unit = 1; // dots per inch
    info.X_density = UINT16(qRound(pixels.dotsPerMeterX() * 0.0254));
    info.Y_density = UINT16(qRound(pixels.dotsPerMeterY() * 0.0254));
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // libjpeg only reads the rows it is given.
        auto *row = const_cast<JSAMPLE *>(pixels.constScanLine(int(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

} // namespace

QByteArray encodeJpeg(const QImage &image, int quality)
{
    const QImage pixels = compressible(image);
    if (pixels.isNull())
        throw automation::AutomationError(QStringLiteral("There is no picture to compress."));
    Compressed output;
    ErrorManager errors{};
    if (!compress(pixels, quality, output, errors))
        throw automation::AutomationError(QStringLiteral("Cannot compress the picture: %1")
                                              .arg(QString::fromLocal8Bit(errors.message)));
    return QByteArray(reinterpret_cast<const char *>(output.bytes), qsizetype(output.size));
}

} // namespace calvenne::render
