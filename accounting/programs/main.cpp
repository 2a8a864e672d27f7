// The accounting program.
int main()
{
    return 0;
}
