// Linked with one layer's library whole and with nothing but the libraries
// its edges allow: a call from that layer into a folder it has no edge to
// leaves a symbol undefined, and this program fails to link.
int main() { return 0; }
