// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

// One click's whole handling on the real Qt window (offscreen platform): Qt's mouse press and
// release at the button, the operation, the re-placing of the labels and the repaint.

#include <QApplication>
#include <QTest>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "Unit1.h"
#include "forms/speed_button.h"
#include "qt_window.h"

namespace {

// Counts the frames painted on a widget.
class TPaintCounter : public QObject {
 public:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
  long paints = 0;
};

// Form1 shown on an offscreen Qt window, made once for all benchmarks.
struct TShownForm {
  TShownForm() {
    window.Widget().installEventFilter(&counter);
    if (!QTest::qWaitForWindowExposed(&window.Widget())) std::abort();
    Settle();
  }
  // A left click at the centre of the named button, then everything Qt does until the repaint is done.
  void Click(const char* name) {
    const forms::TBounds box = form.FindControl(name)->BoundsRect();
    const QPoint at(box.Left + box.Width / 2, box.Top + box.Height / 2);
    QTest::mousePress(&window.Widget(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(&window.Widget(), Qt::LeftButton, {}, at);
    Settle();
  }
  static void Settle() { QCoreApplication::processEvents(); }
  // Makes the answer that long (digits from code, without painting in between).
  void AnswerOfLength(size_t length) {
    form.Find<forms::TSpeedButton>("Sbtn_dal")->Click();
    for (size_t i = 0; i < length; ++i) form.Find<forms::TSpeedButton>("SB7")->Click();
    Settle();
  }
  forms::qt::TQtWindow window;
  TForm1 form{window};
  TPaintCounter counter;
};

// Made on first use, released in main while the QApplication still exists.
std::unique_ptr<TShownForm> shownForm;
TShownForm& Shown() {
  if (!shownForm) shownForm = std::make_unique<TShownForm>();
  return *shownForm;
}

// Reports how many frames were painted per click, to show that each click's repaint was measured.
void CountPaints(benchmark::State& state, long before) {
  state.counters["paints_per_click"] =
      benchmark::Counter(static_cast<double>(Shown().counter.paints - before), benchmark::Counter::kAvgIterations);
}

// A digit key, then BSpase, in turn: every iteration is one click on an answer of the given length.
void BM_ClickDigitOrBackspace(benchmark::State& state) {
  TShownForm& shown = Shown();
  shown.AnswerOfLength(static_cast<size_t>(state.range(0)));
  bool digit = true;
  const long before = shown.counter.paints;
  for (auto _ : state) {
    shown.Click(digit ? "SB3" : "SB_bs");
    digit = !digit;
  }
  CountPaints(state, before);
  state.SetLabel("answer of " + std::to_string(shown.form.State().L_otv.size()) + " digits");
}
BENCHMARK(BM_ClickDigitOrBackspace)->Arg(0)->Arg(10000)->Unit(benchmark::kMicrosecond);

// "Проверка" on an answer of the given length.
void BM_ClickCheck(benchmark::State& state) {
  TShownForm& shown = Shown();
  shown.AnswerOfLength(static_cast<size_t>(state.range(0)));
  const long before = shown.counter.paints;
  for (auto _ : state) shown.Click("SpeedButton1");
  CountPaints(state, before);
}
BENCHMARK(BM_ClickCheck)->Arg(0)->Arg(10000)->Unit(benchmark::kMicrosecond);

// "Далее": a new exercise and the exercise line re-placed.
void BM_ClickNext(benchmark::State& state) {
  TShownForm& shown = Shown();
  const long before = shown.counter.paints;
  for (auto _ : state) shown.Click("Sbtn_dal");
  CountPaints(state, before);
}
BENCHMARK(BM_ClickNext)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  int qtArgc = 1;
  char* qtArgv[] = {argv[0], nullptr};
  QApplication app(qtArgc, qtArgv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  shownForm.reset();
  return 0;
}
