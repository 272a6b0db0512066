local function fib(n)
  if n < 2 then return n end
  return fib(n - 1) + fib(n - 2)
end

local moves = 0
local function hanoi(n, source, target, spare)
  if n > 0 then
    hanoi(n - 1, source, spare, target)
    moves = moves + 1
    hanoi(n - 1, spare, target, source)
  end
end

print(fib(32))
hanoi(21, 1, 2, 3)
print(moves)
