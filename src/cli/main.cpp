#include <cstdio>
int main() {
    std::puts("orrelis-map");
    return 0;
}
