// Leaks that are not ours to mend, told to LeakSanitizer (it calls this hook at start).
//
// libvorbisfile 1.3.7 keeps the serial numbers of the first pages in a list that it does
// not free when the headers after them are broken, whatever its caller does (8 bytes per
// serial number; the decoder is already cleared). Its frames carry no symbols, so the
// library is named as a whole; the unit tests under AddressSanitizer, which have no such
// suppression, still catch a stream that forgets to clear a decoder it opened.

extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libvorbisfile.so\n";
}
