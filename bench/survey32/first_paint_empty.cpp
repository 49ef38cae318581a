// Start to first paint of an empty Qt window of the questionnaire's size: the baseline.
#include <QDialog>

#include "bench/survey32/first_paint.h"
#include "platform/ui/twips.h"

int main(int argc, char** argv) {
    QElapsedTimer clock;
    clock.start();
    QApplication app(argc, argv);
    QDialog window;
    window.setWindowTitle(QStringLiteral("Empty"));
    window.setFixedSize(platform::ui::twipsToPixelsX(8010), platform::ui::twipsToPixelsY(5550));
    return bench_support::showUntilFirstPaint(window, clock);
}
