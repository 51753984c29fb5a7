// Entry point of orv; the terminal console is wired in by the platform layer.
int main() { return 1; }
