// Opens the two sample decks from many threads released at the same moment,
// in a process that has not used libgsf yet: the first use of the container
// library from several threads at once. Exits 0 when every open gave the
// deck's five slides; a race in the library's set-up crashes it instead.
#include "OurPresentationApp.h"

#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: first_open_race DECK.ppt DECK.pptx\n");
        return 2;
    }
    constexpr int Threads = 8;
    std::atomic<int> waiting{Threads};
    std::atomic<int> good{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < Threads; ++i) {
        threads.emplace_back([&, i] {
            calvenne::presentation::OurPresentationApp app;
            const QString path = QString::fromLocal8Bit(argv[1 + i % 2]);
            --waiting;
            while (waiting > 0)
                std::this_thread::yield();
            if (app.Open(path)->SlidesCount() == 5)
                ++good;
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    return good == Threads ? 0 : 1;
}
