// Wires the Qt runtime, the platform and the system together.
int main() { return 0; }
