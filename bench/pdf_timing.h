// Shared by the PDF benchmarks: a document built through the layout layer beside the same strings painted
// on a bare QPdfWriter, each timed as the best of a few runs after one warming run, and the ratio printed.
#pragma once

#include <QByteArray>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>

template <typename F> double bestOf(int runs, F &&build, qsizetype &size)
{
    double best = 1e9;
    for (int r = 0; r < runs; ++r) {
        QElapsedTimer timer;
        timer.start();
        size = build().size();
        best = std::min(best, timer.nsecsElapsed() / 1e6);
    }
    return best;
}

template <typename Layout, typename Bare>
void compareWithBarePainting(const char *what, int runs, const char *label, Layout &&withLayout, Bare &&bare)
{
    withLayout(); // warm the font caches of both paths
    bare();
    qsizetype layoutSize = 0, bareSize = 0;
    const double layoutMs = bestOf(runs, withLayout, layoutSize);
    const double bareMs = bestOf(runs, bare, bareSize);
    std::printf("%s, best of %d runs\n", what, runs);
    std::printf("  %-13s: %7.2f ms  (%lld bytes)\n", label, layoutMs, static_cast<long long>(layoutSize));
    std::printf("  bare painting: %7.2f ms  (%lld bytes)\n", bareMs, static_cast<long long>(bareSize));
    std::printf("  ratio        : %7.2f\n", layoutMs / bareMs);
}
